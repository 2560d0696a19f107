/*
 * Destroys the object that carries it after destroyTime, which is read once, as the wait begins.
 */
#include "vehicle/legacy/TimedObjectDetroyer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnGame {

TarnEngine::Routine TimedObjectDetroyer::DestroyLater() {
    co_await TarnEngine::WaitForSeconds(destroyTime);
    TarnEngine::Runtime::Get().Destroy(gameObject());
}

}  // namespace TarnGame

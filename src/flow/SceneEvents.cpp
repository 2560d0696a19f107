/*
 * Holds the bus functions that also write a log line; the load request is logged first and then
 * raised to its subscribers.
 */
#include "flow/SceneEvents.h"

#include "platform/core/Log.h"

namespace TarnGame::Scenes {

void SceneEvents::SendLoadLevelsNew(PositionPair position, LevelLoadMode mode, const std::string& levelHash) {
    TarnEngine::Log::Info("Call the send load levels new");
    OnLoadLevelsNew.Raise(position, mode, levelHash);
}

void SceneEvents::Test() {
    TarnEngine::Log::Info("Hello from Scene Events");
}

}  // namespace TarnGame::Scenes

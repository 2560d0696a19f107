/*
 * Polls for the key each frame and turns a press into a request to the renderer, under a fresh
 * file name for each shot.
 */
#include "garage/ui/Screenshot.h"
#ifdef TARN_DEV_TOOLS

#include <SDL.h>

#include "garage/ui/UniqueId.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

namespace TarnGame::UI {
using namespace TarnEngine;

void Screenshot::Awake() {
    RegisterSingleton();
}

void Screenshot::Update() {
    // Only the registered instance answers, so one press doesn't save a picture per copy.
    if (IsDuplicate() || Instance() != this) return;
    InputSystem* input = InputSystem::Instance();
    if (input && input->GetKeyDown(SDL_SCANCODE_K)) Take();
}

bool Screenshot::Take() {
    // Set before the renderer check, so after a false return it names a file that was not saved.
    fileName = path + "screenshot " + UniqueId::NewGuid() + ".png";
    int multiplier = size;
    // Only the local copy is raised; size keeps its authored value.
    if (multiplier < 1) {
        Log::Warning("Screenshot: size " + std::to_string(size) + " is below 1; saving at 1x");
        multiplier = 1;
    }
    RenderSystem* render = RenderSystem::Instance();
    if (!render) {
        Log::Warning("Screenshot: no renderer is running (headless); '" + fileName + "' was not saved");
        return false;
    }
    render->RequestScreenshot(fileName, multiplier);
    return true;
}

}  // namespace TarnGame::UI
#endif

// The level scenes the router names by track: the stunt track on the ground, the impossible
// track in the sky.
#include "platform/core/SceneCatalog.h"
#include "scenes/LevelScene.h"

namespace {
using TarnEngine::SceneBuild;
namespace Scenes = TarnGame::Scenes;
}  // namespace

TARN_SCENE("Impossible", [](SceneBuild&) {
    Scenes::BuildLevelScene({"Impossible", "levels/impossible", Scenes::LevelEnvironment::Sky, true});
});
TARN_SCENE("Stunt", [](SceneBuild&) {
    Scenes::BuildLevelScene({"Stunt", "levels/stunt", Scenes::LevelEnvironment::Ground, true});
});

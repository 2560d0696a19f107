// An empty scene with a camera: a neutral place to start the engine in tests and tools.
#include "platform/core/GameObject.h"
#include "platform/core/SceneCatalog.h"

namespace {
void BuildEmpty(TarnEngine::SceneBuild&) {
    TarnEngine::GameObject::Create("Main Camera")->tag = "MainCamera";
}
}  // namespace

TARN_SCENE("Empty", BuildEmpty);

#pragma once
// Scene builders register themselves here at static-initialisation time, so adding a scene is
// one file in src/scenes/:
//
//   TARN_SCENE("Showroom", BuildShowroom);
//
// The app (or a test harness) copies the catalogue into the runtime with RegisterAll.
#include <map>
#include <string>

#include "platform/core/Scene.h"

namespace TarnEngine {

class Runtime;

class SceneCatalog {
public:
    static bool Add(const std::string& name, SceneBuilder builder);
    static void RegisterAll(Runtime& runtime);
    static bool Has(const std::string& name);

private:
    static std::map<std::string, SceneBuilder>& Entries();
};

}  // namespace TarnEngine

#define TARN_SCENE_CONCAT2(a, b) a##b
#define TARN_SCENE_CONCAT(a, b) TARN_SCENE_CONCAT2(a, b)
#define TARN_SCENE(name, builder)                                         \
    static const bool TARN_SCENE_CONCAT(tarnSceneRegistered_, __LINE__) = \
        ::TarnEngine::SceneCatalog::Add(name, builder)

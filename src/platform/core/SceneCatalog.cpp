/*
 * Maps each scene name to one builder; adding a name again replaces the earlier builder.
 */
#include "platform/core/SceneCatalog.h"

#include "platform/core/Runtime.h"

namespace TarnEngine {

std::map<std::string, SceneBuilder>& SceneCatalog::Entries() {
    // Built on the first call, so static initialisers elsewhere can add entries in any order.
    static std::map<std::string, SceneBuilder> entries;
    return entries;
}

bool SceneCatalog::Add(const std::string& name, SceneBuilder builder) {
    Entries()[name] = std::move(builder);
    return true;
}

void SceneCatalog::RegisterAll(Runtime& runtime) {
    for (auto& [name, builder] : Entries()) runtime.RegisterScene(name, builder);
}

bool SceneCatalog::Has(const std::string& name) {
    return Entries().count(name) > 0;
}

}  // namespace TarnEngine

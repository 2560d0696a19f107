#pragma once
// A stable identifier for a scene object, used in stored keys: scene name + "_" + a random
// GUID in its standard text form (8-4-4-4-12 lowercase hex, version 4).
#include <string>

#include "platform/core/Component.h"

namespace TarnGame::UI {

class UniqueId : public TarnEngine::ComponentT<UniqueId> {
public:
    std::string Id;  // authored (generated once in the editor, then kept)
    void GenerateId();
    static std::string NewGuid();
};

}  // namespace TarnGame::UI

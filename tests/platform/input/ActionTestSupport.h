#pragma once
// Builds a one-map asset around a list of actions written as JSON, for action tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/InputActionAsset.h"

namespace TarnTest {

inline std::unique_ptr<TarnEngine::InputActionAsset> AssetWithActions(const std::string& actionsJson) {
    return TarnEngine::InputActionAsset::FromJsonText(
        R"({"name":"Test","maps":[{"name":"Map","actions":)" + actionsJson + "}]}", "test asset");
}

// One action named "A" of this type, with these bindings, interactions and processors.
inline std::unique_ptr<TarnEngine::InputActionAsset> AssetWithAction(const std::string& type,
                                                                     const std::string& bindingsJson,
                                                                     const std::string& interactions = "",
                                                                     const std::string& processors = "") {
    return AssetWithActions(R"([{"name":"A","type":")" + type + R"(","interactions":")" + interactions +
                            R"(","processors":")" + processors + R"(","bindings":)" + bindingsJson + "}]");
}

// Counts an action's callbacks.
struct PhaseCounter {
    int started = 0, performed = 0, canceled = 0;
    explicit PhaseCounter(TarnEngine::InputAction* a) {
        a->started.Subscribe([this](const TarnEngine::InputActionContext&) { ++started; });
        a->performed.Subscribe([this](const TarnEngine::InputActionContext&) { ++performed; });
        a->canceled.Subscribe([this](const TarnEngine::InputActionContext&) { ++canceled; });
    }
    bool Is(int s, int p, int c) const { return started == s && performed == p && canceled == c; }
};

}  // namespace TarnTest

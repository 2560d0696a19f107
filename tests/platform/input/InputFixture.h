#pragma once
// A runtime with the input system plugged in; frames run on the simulated 60 Hz clock.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/input/FakeInput.h"
#include "platform/input/InputSystem.h"

namespace TarnTest {

class InputFixture : public ::testing::Test {
protected:
    InputFixture() { runtime.AddSystem(&input); }
    ~InputFixture() override { runtime.RemoveSystem(&input); }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    TarnEngine::Runtime runtime;
    TarnEngine::InputSystem input;
};

}  // namespace TarnTest

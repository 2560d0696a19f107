// The real SDL path: a virtual wheel attached through SDL arrives as a device-added event,
// and its axis and button events reach the driving map.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "platform/core/Application.h"
#include "platform/input/InputActionAsset.h"

using namespace TarnEngine;

class SdlDeviceTest : public TarnTest::InputFixture {
protected:
    void SetUp() override {
        Application::SetHeadless(false);
        ASSERT_TRUE(input.OpenDevices());
    }
    void TearDown() override { Application::SetHeadless(true); }
};

TEST_F(SdlDeviceTest, VirtualWheelDrivesClutchAndButtons) {
    auto asset = InputActionAsset::LoadFile(std::string(TARN_SOURCE_DIR) + "/assets/input/driving.json");
    ASSERT_TRUE(asset);
    asset->Enable();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_WHEEL, 4, 20, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    Frames();
    ASSERT_EQ(input.joysticks().size(), 1u);
    SDL_Joystick* j = SDL_JoystickFromInstanceID(input.joysticks()[0].id);
    ASSERT_NE(j, nullptr);

    int engine = 0;
    asset->FindAction("Vehicle/Start/Stop Engine")->performed.Subscribe([&](const InputActionContext&) {
        ++engine;
    });
    SDL_JoystickSetVirtualAxis(j, 3, SDL_JOYSTICK_AXIS_MIN);  // clutch pedal fully down
    SDL_JoystickSetVirtualButton(j, 6, SDL_PRESSED);          // button7
    Frames(2);
    EXPECT_NEAR(asset->FindAction("Vehicle/Clutch")->ReadValue<float>(), 1.0f, 1e-3);
    EXPECT_EQ(engine, 1);

    SDL_JoystickDetachVirtual(index);
    Frames(2);
    EXPECT_TRUE(input.joysticks().empty());
    EXPECT_EQ(asset->FindAction("Vehicle/Clutch")->ReadValue<float>(), 0.0f);
}

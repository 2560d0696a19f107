/*
 * Stores the player's options and builds the window that edits them. Setters force a value into
 * range, write it to the preferences and then apply it; the apply steps for sound and shadows read
 * it back through the getters, so the write must come first. Getters check again, because a stored
 * value may come from elsewhere. The window keeps no settings of its own: its controls start from
 * the getters and send changes to the setters.
 */
#include "garage/menu/SettingsWindow.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "ads/GdprButton.h"
#include "controls/StoredControls.h"
#include "flow/PrefsKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

namespace {

const Color kPanel{0.1f, 0.13f, 0.22f, 0.98f};
const Color kRim{0.32f, 0.5f, 0.95f, 1};
const Color kOff{0.26f, 0.3f, 0.42f, 1};
const Color kOn{0.2f, 0.55f, 0.95f, 1};
const Color kMuted{0.78f, 0.82f, 0.92f, 1};

// The preference calls and the log messages need a std::string, and a string_view does not convert
// to one implicitly.
std::string Key(std::string_view k) {
    return std::string(k);
}

// A stored int inside [lo, hi]; anything else is reported and reads as the default.
int StoredChoice(std::string_view key, int lo, int hi, int fallback) {
    // The stored value is left as it is, so a bad one is reported on each read. A quality of 5,
    // for example, lies outside 0..2 and reads as 2 every time.
    const int v = PlayerPrefs::GetInt(Key(key), fallback);
    if (v >= lo && v <= hi) return v;
    Log::Warning("Stored \"" + Key(key) + "\" = " + std::to_string(v) + " is outside " + std::to_string(lo) +
                 ".." + std::to_string(hi) + "; using " + std::to_string(fallback));
    return fallback;
}

void ApplySound() {
    // Muting only changes the gain. The stored volume stays, so unmuting returns to the earlier
    // level.
    AudioListener::volume = PlayerSettings::Muted() ? 0.0f : PlayerSettings::Volume();
}
void ApplyQuality() {
    static const float distance[3] = {0.0f, 25.0f, 40.0f};  // metres of sun shadows
    // Quality() returns 0, 1 or 2, which keeps the index inside the table. A new level needs an
    // entry here as well as wider limits in Quality() and SetQuality().
    RenderSettings::shadowDistance = distance[PlayerSettings::Quality()];
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, float size, const Vec2& pos,
            const Vec2& box, const Color& color = Color::White(), TextAnchor align = TextAnchor::MiddleLeft) {
    RectTransform* rt = UiFactory::CreateElement(name, parent, {0.5f, 0.5f}, pos, box);
    Text* t = UiFactory::CreateText("Text", rt->gameObject(), text, size, color, align);
    t->bold = true;
    return t;
}

// A row of choices, one lit: a press stores it (through `choose`) and relights the row.
void Choices(GameObject* body, const std::string& name, const std::string& caption, float y,
             const std::vector<std::pair<std::string, std::string>>& options, int current,
             std::function<void(int)> choose) {
    Label(name + "Label", body, caption, 34, {-330, y}, {240, 60}, kMuted);
    RectTransform* row = UiFactory::CreateElement(name, body, {0.5f, 0.5f}, {130, y}, {700, 76});
    // The buttons share 680 of the row's 700 units. Four options get 170 each, with centres at
    // -255, -85, 85 and 255; each button is 12 narrower than its share, which leaves the gap.
    const float width = 680.0f / static_cast<float>(options.size());
    // Shared because every click handler keeps its own copy of light, made while the list is still
    // growing. A plain copied vector would leave the first button knowing only itself.
    auto buttons = std::make_shared<std::vector<Ref<Image>>>();
    // Only recolours, so it can also mark the starting choice without storing anything.
    auto light = [buttons](int chosen) {
        for (size_t i = 0; i < buttons->size(); ++i)
            if (Image* img = (*buttons)[i].Get()) img->color = static_cast<int>(i) == chosen ? kOn : kOff;
    };
    for (size_t i = 0; i < options.size(); ++i) {
        const float x = -340.0f + width * (static_cast<float>(i) + 0.5f);
        Button* b = UiFactory::CreateButton(options[i].first, row->gameObject(), options[i].second,
                                            {0.5f, 0.5f}, {x, 0}, {width - 12, 70}, kOff);
        buttons->push_back(b->gameObject()->GetComponent<Image>());
        // The position in the options list is the number handed to choose.
        const int index = static_cast<int>(i);
        b->onClick.AddAuthored(b, [choose, light, index] {
            choose(index);
            light(index);
        });
    }
    light(current);
}

}  // namespace

float PlayerSettings::Volume() {
    const float v = PlayerPrefs::GetFloat(Key(PrefsKeys::SoundVolume), 1.0f);
    // The finite test turns away NaN and infinities; a value such as 1.5 fails the range test.
    // Both read as full volume.
    if (std::isfinite(v) && v >= 0 && v <= 1) return v;
    Log::Warning("Stored \"SoundVolume\" = " + std::to_string(v) + " is outside 0..1; using 1");
    return 1;
}
bool PlayerSettings::Muted() {
    return StoredChoice(PrefsKeys::SoundMute, 0, 1, 0) == 1;
}
int PlayerSettings::ControlType() {
    return StoredChoice(PrefsKeys::ControlType, 0, 3, 0);
}
int PlayerSettings::Quality() {
    return StoredChoice(PrefsKeys::GraphicsQuality, 0, 2, 2);
}
int PlayerSettings::SpeedUnits() {
    return StoredChoice(PrefsKeys::SpeedUnits, 0, 1, 0);
}

void PlayerSettings::SetVolume(float volume) {
    // NaN would pass through std::clamp unchanged, so a non-finite volume becomes 1 beforehand.
    // Finite values are clamped: -0.2 stores 0 and 1.7 stores 1.
    PlayerPrefs::SetFloat(Key(PrefsKeys::SoundVolume),
                          std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f));
    ApplySound();
}
void PlayerSettings::SetMuted(bool muted) {
    PlayerPrefs::SetInt(Key(PrefsKeys::SoundMute), muted ? 1 : 0);
    ApplySound();
}
void PlayerSettings::SetControlType(int type) {
    // The limits match those in ControlType(), so a value written here is not rejected when read.
    // Change both together.
    PlayerPrefs::SetInt(Key(PrefsKeys::ControlType), std::clamp(type, 0, 3));
    StoredControls::Apply();  // the touch controls take the layout now
}
void PlayerSettings::SetQuality(int quality) {
    PlayerPrefs::SetInt(Key(PrefsKeys::GraphicsQuality), std::clamp(quality, 0, 2));
    // Must follow the write, since ApplyQuality reads the level from the preferences.
    ApplyQuality();
}
void PlayerSettings::SetSpeedUnits(int units) {
    PlayerPrefs::SetInt(Key(PrefsKeys::SpeedUnits), std::clamp(units, 0, 1));
    StoredControls::Apply();
}

void PlayerSettings::ApplyStored() {
    ApplySound();
    ApplyQuality();
    StoredControls::Apply();
}

// Builds the tree from the backdrop inward, sets each control from the stored choices and returns
// the backdrop, which is the object to show and hide.
GameObject* SettingsWindow::Build(GameObject* parent) {
    // A dim backdrop that takes every touch while the window is open.
    RectTransform* back = UiFactory::CreateElement("SettingsWindow", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The element is created with no size; stretching makes it cover the parent.
    back->Stretch();
    back->gameObject()->AddComponent<Image>()->color = Color(0.02f, 0.03f, 0.06f, 0.72f);
    GameObject* window = back->gameObject();
    // 1000 x 720 canvas units, shrunk to fit a phone's shorter canvas (about 770 units tall).
    Image* rim = UiFactory::CreatePanel("Window", window, {0.5f, 0.5f}, {0, 0}, {1000, 720}, kRim, 28);
    rim->gameObject()->AddComponent<ScaleToFitParent>();
    // At 988 x 708 inside 1000 x 720, the body leaves 6 units of the rim visible on each side.
    Image* body =
        UiFactory::CreatePanel("Body", rim->gameObject(), {0.5f, 0.5f}, {0, 0}, {988, 708}, kPanel, 24);
    GameObject* b = body->gameObject();

    Label("Title", b, "SETTINGS", 64, {0, 290}, {900, 90}, Color::White(), TextAnchor::MiddleCenter);

    // Sound: a volume slider and a mute toggle, the handle's full travel clear of the box.
    Label("VolumeLabel", b, "Sound", 34, {-330, 195}, {240, 60}, kMuted);
    // The track runs from -170 to 190. The handle is 44 wide, so at full volume it reaches 212,
    // and the mute box begins at 274.
    Image* track = UiFactory::CreatePanel("Volume", b, {0.5f, 0.5f}, {10, 195}, {360, 18}, kOff, 9);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* area =
        UiFactory::CreateElement("Fill Area", track->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    area->Stretch();
    Image* fill = UiFactory::CreatePanel("Fill", area->gameObject(), {0, 0}, {0, 0}, {0, 0}, kOn, 9);
    fill->rectTransform()->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* handle =
        UiFactory::CreatePanel("Handle", area->gameObject(), {0, 0.5f}, {0, 0}, {44, 44}, Color::White(), 22);
    // The handle takes no touches itself; a press there lands on the track, which carries the
    // Slider.
    handle->raycastTarget = false;
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    // Places the handle without raising onValueChanged, so building the window does not count as a
    // change by the player.
    slider->SetValueWithoutNotify(PlayerSettings::Volume());
    slider->onValueChanged.AddAuthored(slider, [](float v) { PlayerSettings::SetVolume(v); });

    Image* box = UiFactory::CreatePanel("Mute", b, {0.5f, 0.5f}, {300, 195}, {52, 52}, Color::White(), 10);
    auto* mute = box->gameObject()->AddComponent<Toggle>();
    Image* check =
        UiFactory::CreatePanel("Checkmark", box->gameObject(), {0.5f, 0.5f}, {0, 0}, {32, 32}, kOn, 7);
    // The mark lies over the box, so it lets presses through to the Toggle there.
    check->raycastTarget = false;
    mute->graphic = check;
    mute->SetIsOnWithoutNotify(PlayerSettings::Muted());
    mute->onValueChanged.AddAuthored(mute, [](bool on) { PlayerSettings::SetMuted(on); });
    Label("MuteLabel", b, "Mute", 30, {395, 195}, {120, 52}, Color::White());

    // The order of these options is the stored number: Buttons 0, Tilt 1, Wheel 2, Stick 3.
    // Reordering them would change what saved choices mean. The same holds for the two rows below.
    Choices(b, "Controls", "Controls", 100,
            {{"Touch", "Buttons"}, {"Tilt", "Tilt"}, {"Wheel", "Wheel"}, {"Joystick", "Stick"}},
            PlayerSettings::ControlType(), [](int i) { PlayerSettings::SetControlType(i); });
    Choices(b, "Graphics", "Graphics", 8, {{"Low", "Low"}, {"Medium", "Medium"}, {"High", "High"}},
            PlayerSettings::Quality(), [](int i) { PlayerSettings::SetQuality(i); });
    Choices(b, "Speed", "Speed", -84, {{"Kmh", "km/h"}, {"Mph", "mph"}}, PlayerSettings::SpeedUnits(),
            [](int i) { PlayerSettings::SetSpeedUnits(i); });

    Label("PrivacyLabel", b, "Privacy", 34, {-330, -180}, {240, 60}, kMuted);
    Button* privacy = UiFactory::CreateButton("Privacy", b, "PRIVACY OPTIONS", {0.5f, 0.5f}, {130, -180},
                                              {680, 80}, Color(0.36f, 0.4f, 0.5f, 1));
    privacy->gameObject()->AddComponent<Ads::GdprButton>();

    Button* close = UiFactory::CreateButton("Close", b, "CLOSE", {0.5f, 0.5f}, {0, -285}, {360, 96},
                                            Color(0.18f, 0.72f, 0.32f, 1));
    // The handler holds a Ref and looks the window up on each press, so it does nothing once the
    // window is gone.
    Ref<GameObject> self(window);
    close->onClick.AddAuthored(close, [self] {
        // Closing hides the window rather than destroying it, so the caller can show the same
        // object again.
        if (GameObject* w = self.Get()) w->SetActive(false);
    });
    window->SetActive(false);
    return window;
}

}  // namespace TarnGame::Menu

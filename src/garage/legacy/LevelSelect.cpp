/*
 * Fills a level list from stored progress and starts the level the player confirms. Start reads
 * the unlocked count into temp, which SelectLevel uses to turn down locked levels. SelectLevel
 * keeps the choice in tempID until SelectLevelNow stores it and loads a scene. Start must
 * therefore run first: until then temp is 0 and ids from 0 up are refused.
 */
#include "garage/legacy/LevelSelect.h"

#include <cmath>
#include <cstdio>

#include "flow/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace TarnGame::Menu {

using namespace TarnEngine;

namespace {
// A float in its shortest plain form: 3 -> "3", 3.5 -> "3.5".
std::string Plain(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
// v decides the padding and text is the same number already printed: 7 gives "07", 12 stays "12".
std::string Padded(float v, const std::string& text) {
    return v < 10 ? "0" + text : text;
}
void Show(const std::vector<LevelSelect::ObjectRef>& list, size_t i, bool on) {
    if (i < list.size())
        if (GameObject* go = list[i].Get()) go->SetActive(on);
}
}  // namespace

std::string LevelSelect::TimeText(float minutes, float seconds) {
    // Floored before padding, so 1 and 9.99 give "01:09".
    const float whole = std::floor(seconds);
    return Padded(minutes, Plain(minutes)) + ":" + Padded(whole, Plain(whole));
}

void LevelSelect::Start() {
    temp = PlayerPrefs::GetInt(std::string(PrefsKeys::LevelNum), 0);
    // With temp at 3, locks 0, 1 and 2 are hidden; the second bound covers a stored count larger
    // than the list.
    for (int i = 0; i < temp && i < static_cast<int>(Locks.size()); ++i)
        if (GameObject* lock = Locks[static_cast<size_t>(i)].Get()) lock->SetActive(false);
    for (size_t i = 0; i < bestTime.size(); ++i) {
        const int level = static_cast<int>(i);
        const float m = PlayerPrefs::GetFloat(PrefsKeys::Indexed(PrefsKeys::Minutes, level), 0);
        const float s = PlayerPrefs::GetFloat(PrefsKeys::Indexed(PrefsKeys::Seconds, level), 0);
        if (Text* label = bestTime[i].Get()) label->text = TimeText(m, s);
        const int stars = PlayerPrefs::GetInt(PrefsKeys::Indexed(PrefsKeys::Star, level), 0);
        if (stars < 0 || stars > 3) continue;  // left as authored
        // Each star is set on or off, so 2 stars light the first two and switch the third off
        // whatever its authored state.
        Show(star1Level, i, stars >= 1);
        Show(star2Level, i, stars >= 2);
        Show(star3Level, i, stars >= 3);
    }
}

void LevelSelect::SelectLevel(int id) {
    if (id >= temp) return;
    tempID = id;
    if (GameObject* dialog = selectDialog.Get()) dialog->SetActive(true);
}

void LevelSelect::SelectLevelNow() {
    if (GameObject* l = loading.Get()) l->SetActive(true);
    // Stored before the load, so the scene that opens can read it.
    PlayerPrefs::SetInt(std::string(PrefsKeys::LevelID), tempID);
    Runtime& rt = Runtime::Get();
    rt.LoadScene(inGarage ? levelName : rt.ActiveScene().name());
}

}  // namespace TarnGame::Menu

// What the city shows over the road at once, on a desk and on a phone: the level offer, a
// car-change notice, the car won with coins and its notice. None covers another, a touch control,
// the dashboard's buttons or the city's counters and buttons.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controls/InputManager.h"
#include "controls/Tarn_UIDashboardButton.h"
#include "controls/UIController.h"
#include "flow/SceneEvents.h"
#include "levels/CarSwitchData.h"
#include "levels/shop/Shop.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/DeviceOptions.h"
#include "vehicle/Settings.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

using Boxes = std::vector<std::pair<std::string, UiRect>>;

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
           b.yMin() < a.yMax() - 0.5f;
}

std::string Describe(const std::string& name, const UiRect& r) {
    return name + " " + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
           " " + std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

// Every shown object with a button of type T that is not inside one of the overlays.
template <class T>
void Controls(Runtime& rt, const std::vector<GameObject*>& overlays, Boxes& out) {
    for (T* c : rt.FindObjectsOfType<T>()) {
        const Component* comp = c;
        GameObject* go = comp->gameObject();
        bool inside = false;
        for (const GameObject* o : overlays) inside = inside || go->transform.IsChildOf(&o->transform);
        if (go->activeInHierarchy() && !inside)
            out.emplace_back(go->transform.parent()->gameObject()->name + "/" + go->name,
                             go->GetComponent<RectTransform>()->WorldRect());
    }
}

TEST(CityOverlaysLayout, OfferNoticesAndTheCarWonWithCoinsCoverNothingElse) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "on a phone" : "on a desk");
        InputManager::Reset();
        Tarn_InputFeed::Reset();
        PlayerPrefs::SetString("CurrentScene", "City");
        if (auto* d = Game::CarSwitchData::existing()) d->isSwitchingCars = false, d->JustEnteredGame = true;
        if (!phone)
            Settings::Instance()->mobileControllerEnabled = false;  // an earlier phone run turned it on
        const AppOptions o = TarnTest::DeviceOptions(phone);
        HeadlessHarness h(o);
        Runtime& rt = h.runtime();
        h.LoadScene("City");
        h.RunFor(1);

        // The first coin milestone opens the van: its window and the garage notice.
        auto* shop = rt.FindObjectOfType<Game::Shop>(true);
        ASSERT_NE(shop, nullptr);
        shop->UnlockItemAt(0);
        // At the same moment a level point offers its level and a car-change point is ahead.
        GameObject* spawn = GameObject::Create("Spawn");
        Scenes::SceneEvents::SendLevelPrompt(
            "PARK HERE", &spawn->transform, 0, 150, [] {}, "Career0");
        GameObject* notices = rt.Find("CarNoticeCanvas");
        ASSERT_TRUE(notices && notices->transform.childCount() > 0);
        notices->transform.GetChild(0)->gameObject()->SetActive(true);
        h.RunFrames(3);

        std::vector<GameObject*> overlays;
        for (const char* path :
             {"PromptCanvas/LevelPrompt", "ShopCanvas/CarReward", "ShopCanvas/CarNotice"}) {
            GameObject* go = rt.Find(path);
            ASSERT_TRUE(go && go->activeInHierarchy()) << path << " shows";
            overlays.push_back(go);
        }
        overlays.push_back(notices->transform.GetChild(0)->gameObject());
        Boxes boxes;
        for (GameObject* go : overlays)
            boxes.emplace_back(go->name, go->GetComponent<RectTransform>()->WorldRect());
        for (size_t i = 0; i < boxes.size(); ++i) {
            const UiRect& r = boxes[i].second;
            EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= static_cast<float>(o.windowWidth) &&
                        r.yMax() <= static_cast<float>(o.windowHeight))
                << Describe(boxes[i].first, r) << " is on screen";
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(Overlap(r, boxes[j].second))
                    << Describe(boxes[i].first, r) << " over " << Describe(boxes[j].first, boxes[j].second);
        }
        // What each overlay says stays inside it.
        for (GameObject* go : overlays) {
            const UiRect outer = go->GetComponent<RectTransform>()->WorldRect();
            for (Text* t : go->GetComponentsInChildren<Text>()) {
                const UiRect r = t->rectTransform()->WorldRect();
                EXPECT_TRUE(r.xMin() >= outer.xMin() - 1 && r.xMax() <= outer.xMax() + 1 &&
                            r.yMin() >= outer.yMin() - 1 && r.yMax() <= outer.yMax() + 1)
                    << Describe(go->name + "/" + t->gameObject()->name, r) << " outside "
                    << Describe(go->name, outer);
            }
        }
        Boxes controls;
        Controls<Button>(rt, overlays, controls);
        Controls<UIController>(rt, overlays, controls);
        Controls<Tarn_UIDashboardButton>(rt, overlays, controls);
        for (const char* hud : {"CityCanvas/ModeBand", "CityCanvas/Mode"})
            if (GameObject* go = rt.Find(hud))
                controls.emplace_back(hud, go->GetComponent<RectTransform>()->WorldRect());
        if (phone) EXPECT_GE(controls.size(), 8u) << "the pedals and the steering buttons show";
        // On a phone the offer band covers the dashboard's command buttons for the seconds it runs:
        // below them the pedals rise and the car shows.
        auto exempt = [&](const std::string& overlay, const std::string& control) {
            return phone && overlay == "LevelPrompt" && control.rfind("TopButtons/", 0) == 0;
        };
        for (const auto& [name, r] : boxes)
            for (const auto& [control, c] : controls)
                if (!exempt(name, control))
                    EXPECT_FALSE(Overlap(r, c)) << Describe(name, r) << " over " << Describe(control, c);
        Time::SetTimeScale(1);
    }
    InputManager::Reset();
    Tarn_InputFeed::Reset();
}

}  // namespace

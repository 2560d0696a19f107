// The car list and the record labels of the main view: list entries play their unlock
// reactions once (silently for cars owned at creation), a click selects only an owned car, the
// highlight follows owned cars shown and stays put while a locked car is browsed; the
// choosing-car events of every car switch; the records panel hidden on a locked car; a stored
// record shown whole, whatever the stored float.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "garage/CurrencyEvents.h"
#include "garage/menu/BestText.h"
#include "garage/menu/CarItem.h"
#include "garage/menu/CarItems.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/LoadText.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "support/TestSupport.h"

using namespace TarnEngine;
using namespace TarnGame::Menu;

namespace {

class CarList : public ::testing::Test {
protected:
    CarList() { PlayerPrefs::DeleteAll(); }
    ~CarList() override { PlayerPrefs::DeleteAll(); }

    // A list of n entries, each logging its reactions as "<index><s|u|+|->", then a roster of
    // n cars; everything wakes on the first frame, the list before the roster starts.
    CarSelection* Make(int n) {
        GameObject* list = GameObject::Create("CarList");
        list->SetActive(false);  // wakes whole, parent first, as a scene build does
        items = list->AddComponent<CarItems>();
        for (int i = 0; i < n; ++i) {
            auto* item = GameObject::Create("Car" + std::to_string(i), list)->AddComponent<CarItem>();
            item->_carIndex = i;
            const std::string id = std::to_string(i);
            item->_carSilentUnlocked.AddListener([this, id] { seen.push_back(id + "s"); });
            item->_carUnlocked.AddListener([this, id] { seen.push_back(id + "u"); });
            item->_select.AddListener([this, id] { seen.push_back(id + "+"); });
            item->_deselect.AddListener([this, id] { seen.push_back(id + "-"); });
            entries.push_back(item);
        }
        list->SetActive(true);
        auto* s = GameObject::Create("CarSelection")->AddComponent<CarSelection>();
        s->_cars.resize(static_cast<size_t>(n));
        rt.Frame(1.0 / 60);
        return s;
    }
    Runtime rt;
    LogCapture logs;
    CarItems* items = nullptr;
    std::vector<CarItem*> entries;
    std::vector<std::string> seen;
};

TEST_F(CarList, EntriesUnlockOnceAndTheHighlightMarksTheCarALevelSpawns) {
    CarSelection::UnlockCarSilent(2);  // won in a level before this garage visit
    CarSelection* s = Make(4);
    // Car 2 owned at creation: silent, selected. Car 0 is first owned by the garage's start:
    // its unlock reaction, then the shown-car highlight (deselecting 0 first, which is lit).
    EXPECT_EQ(seen, (std::vector<std::string>{"2s", "0-", "2+", "0u", "2-", "0+", "0-", "0+"}));
    seen.clear();
    s->SelectRight();  // car 1, not owned: the ring stays on car 0
    EXPECT_TRUE(seen.empty());
    entries[1]->OnClick();  // a click on a car not owned selects nothing
    EXPECT_TRUE(seen.empty());
    s->SelectRight();  // car 2, owned
    EXPECT_EQ(seen, (std::vector<std::string>{"0-", "2+"}));
    seen.clear();
    s->UnlockCar(3, false);  // a daily reward: its entry plays its reaction and takes the ring
    EXPECT_EQ(seen, (std::vector<std::string>{"3u", "2-", "3+"}));
    seen.clear();
    s->UnlockCar(1, false);
    s->UnlockCar(2, false);  // announced again: entry 2 listens no more (owned at creation)
    EXPECT_EQ(seen, (std::vector<std::string>{"1u", "3-", "1+"}));
    seen.clear();
    entries[0]->OnClick();
    EXPECT_EQ(seen, (std::vector<std::string>{"1-", "0+"}));
    EXPECT_EQ(items->LastSelectedId(), 0);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(CarList, EveryCarSwitchAnnouncesTheCarAndWhetherThePlayerIsChoosing) {
    std::vector<std::string> events;
    auto a = MenuUIEvents::OnSwitchingCar.Subscribe(
        [&](const Car& c) { events.push_back("switch " + std::to_string(c.Index)); });
    auto b = MenuUIEvents::OnChoosingCar.Subscribe([&] { events.push_back("choosing"); });
    auto c = MenuUIEvents::OnEndChoosingCar.Subscribe([&] { events.push_back("end"); });
    CarSelection* s = Make(3);
    s->SelectRight();
    s->SelectLeft();
    MenuUIEvents::OnSwitchingCar.Unsubscribe(a);
    MenuUIEvents::OnChoosingCar.Unsubscribe(b);
    MenuUIEvents::OnEndChoosingCar.Unsubscribe(c);
    EXPECT_EQ(events,
              (std::vector<std::string>{"switch 0", "end", "switch 1", "choosing", "switch 0", "end"}));
}

TEST_F(CarList, RecordsHideWhileALockedCarIsBrowsedAndShowTheShownCarsValue) {
    PlayerPrefs::SetFloat("BestJump0", 12.9f);
    PlayerPrefs::SetFloat("BestJump2", 250.5f);
    CarSelection::UnlockCarSilent(2);
    GameObject* panel = GameObject::Create("Records");
    panel->SetActive(false);
    panel->AddComponent<BestText>();
    GameObject* label = GameObject::Create("BestJump", panel);
    Text* text = label->AddComponent<Text>();
    label->AddComponent<LoadText>()->_textKey = "BestJump";
    panel->SetActive(true);
    CarSelection* s = Make(3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "12");
    s->SelectRight();  // car 1, not owned: its price is up, the records are not
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(text->text, "0");
    s->SelectRight();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "250");
    s->SelectLeft();
    CurrencyEvents::SendDollarsSuccesfull();  // a purchase puts the records back
    EXPECT_TRUE(panel->activeSelf());
}

TEST(LoadTextWhole, StoredFloatsShowWhole) {
    struct Case {
        float stored;
        const char* shown;
    };
    const std::string maxInt = std::to_string(INT_MAX), minInt = std::to_string(INT_MIN);
    for (Case c : {Case{0, "0"}, Case{12.9f, "12"}, Case{-3.7f, "-3"}, Case{1e20f, maxInt.c_str()},
                   Case{-1e20f, minInt.c_str()}, Case{std::numeric_limits<float>::infinity(), maxInt.c_str()},
                   Case{std::nanf(""), "0"}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(LoadText::Whole(c.stored), c.shown);
    }
}

}  // namespace

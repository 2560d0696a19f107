// Where the dashboard sits on a desk and on a phone, in the city and in a parking level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "controls/Tarn_UIDashboardButton.h"
#include "controls/UIController.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/DeviceOptions.h"
#include "vehicle/Settings.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
           b.yMin() < a.yMax() - 0.5f;
}

UiRect RectOf(const Component* c) {
    return c->gameObject()->GetComponent<RectTransform>()->WorldRect();
}

// Every control a player presses and every text another screen shows, outside the dashboard.
bool Listed(const Component* c, const Transform* dashboard) {
    return c->gameObject()->activeInHierarchy() && !c->transform()->IsChildOf(dashboard) &&
           c->gameObject()->GetComponent<RectTransform>();
}

template <class T>
void Collect(Runtime& rt, const Transform* dashboard, std::vector<std::pair<std::string, UiRect>>& out) {
    for (const T* c : rt.FindObjectsOfType<T>()) {
        if constexpr (std::is_same_v<T, Text>)
            if (c->text.empty()) continue;
        if (Listed(c, dashboard)) out.emplace_back(c->gameObject()->name, RectOf(c));
    }
}

// The lamps and dials cover no button, pedal or text of the level's own screens; the lamps stay on
// screen and none rises above the dials' top, where the chase camera shows the car.
TEST(DashboardLayout, LampsAndDialsCoverNoControlAndNoLampRisesAboveTheDials) {
    for (const char* scene : {"City", "Parking"})
        for (const bool phone : {false, true}) {
            SCOPED_TRACE(std::string(scene) + (phone ? " on a phone" : " on a desk"));
            const AppOptions o = TarnTest::DeviceOptions(phone);
            // A desk shows the touch controls only once a touch screen turned them on, which an
            // earlier phone run of this process did.
            if (!phone) Settings::Instance()->mobileControllerEnabled = false;
            HeadlessHarness h(o);
            Runtime& rt = h.runtime();
            h.LoadScene(scene);
            h.RunFor(5);  // past a level's start countdown
            GameObject* gauges = rt.Find("DashboardCanvas/Gauges");
            GameObject* lamps = rt.Find("DashboardCanvas/Gauges/Lamps");
            ASSERT_TRUE(gauges && lamps && gauges->activeInHierarchy());

            std::vector<std::pair<std::string, UiRect>> controls;
            const Transform* dashboard = &gauges->transform;
            Collect<Button>(rt, dashboard, controls);
            Collect<UIController>(rt, dashboard, controls);
            Collect<Tarn_UIDashboardButton>(rt, dashboard, controls);
            Collect<Text>(rt, dashboard, controls);
            if (phone) EXPECT_GE(controls.size(), 8u) << "the pedals and the steering buttons show";

            std::vector<std::pair<std::string, UiRect>> dash;
            float dialTop = 0;
            for (const char* d : {"Speedometer", "Tachometer", "GearBox"}) {
                const UiRect r =
                    gauges->transform.Find(d)->gameObject()->GetComponent<RectTransform>()->WorldRect();
                dash.emplace_back(d, r);
                dialTop = std::max(dialTop, r.yMax());
            }
            ASSERT_EQ(lamps->transform.childCount(), 9);
            for (const Transform* lamp : lamps->transform.children()) {
                const UiRect r = lamp->gameObject()->GetComponent<RectTransform>()->WorldRect();
                dash.emplace_back(lamp->gameObject()->name, r);
                EXPECT_LE(r.yMax(), dialTop + 0.5f) << lamp->gameObject()->name;
                EXPECT_GE(r.yMin(), 0) << lamp->gameObject()->name;
                EXPECT_GE(r.xMin(), 0) << lamp->gameObject()->name;
                EXPECT_LE(r.xMax(), static_cast<float>(o.windowWidth)) << lamp->gameObject()->name;
                for (const auto& [other, d] : dash)
                    if (other != lamp->gameObject()->name)
                        EXPECT_FALSE(Overlap(r, d)) << lamp->gameObject()->name << " over " << other;
            }
            for (const auto& [name, r] : dash)
                for (const auto& [control, c] : controls)
                    EXPECT_FALSE(Overlap(r, c))
                        << name << " over " << control << " " << r.x << "," << r.y << " " << r.width << "x"
                        << r.height << " / " << c.x << "," << c.y << " " << c.width << "x" << c.height;
        }
}

}  // namespace

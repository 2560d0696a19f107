// The city's cost headless: scene load (the City scene's build, free roam with its 20 AI cars),
// then game logic + physics per simulated frame and per 50 Hz physics step with 20 and with 50
// AI cars and the player, over 20 simulated seconds each (drawing is measured by bench_render).
// Prints the figures, the 50/20 ratio and the peak resident memory.
//   bench_city_traffic [--seconds S]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchReport.h"
#include "levels/CityMap.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/CityTraffic.h"
#include "vehicle/AICarController.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Cost {
    double frameMs = 0, stepMs = 0;
};

Cost Measure(HeadlessHarness& h, double seconds) {
    h.RunFor(1.0);  // settle: the cars are on their wheels and moving
    const double t0 = Now();
    h.RunFor(seconds);
    const double wall = Now() - t0;
    Cost c;
    c.frameMs = wall * 1000 / (seconds / App::kSimulatedDelta);
    c.stepMs = wall * 1000 / (seconds * 50);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 20;
    if (!BenchReport::ParseOneOption(
            argc, argv, "--seconds", seconds, [](double s) { return s >= 1 && s <= 600; },
            "1 to 600 simulated seconds", "bench_city_traffic [--seconds S]"))
        return 2;
    HeadlessHarness h;
    PlayerPrefs::SetString("CurrentScene", "City");
    const double t0 = Now();
    h.LoadScene("City");
    const double loadS = Now() - t0;
    const size_t cars20 = h.runtime().FindObjectsOfType<AICarController>().size();
    const Cost c20 = Measure(h, seconds);

    // The same city with 50 AI cars: the 20 go, 50 are placed along the same loops.
    for (AICarController* ai : h.runtime().FindObjectsOfType<AICarController>())
        if (ai->gameObject()->name != "PoliceCar") h.runtime().Destroy(ai->gameObject());
    h.RunFrames(1);
    const Game::CityMap map = Game::LoadCityMap(Application::AssetPath("city/city.json"));
    GameObject* extra = GameObject::Create("BenchTraffic");
    Scenes::BuildCityTraffic(map, extra, 50);
    const size_t cars50 = h.runtime().FindObjectsOfType<AICarController>().size();
    const Cost c50 = Measure(h, seconds);

    std::printf("city load %.3f s (build of the City scene, free roam)\n", loadS);
    std::printf("AI cars %zu (with the police car): %.3f ms per frame, %.3f ms per physics step\n", cars20,
                c20.frameMs, c20.stepMs);
    std::printf("AI cars %zu (with the police car): %.3f ms per frame, %.3f ms per physics step\n", cars50,
                c50.frameMs, c50.stepMs);
    std::printf("50 / 20 cars: %.2fx per step\n", c20.stepMs > 0 ? c50.stepMs / c20.stepMs : 0.0);
    BenchReport::Figure("city load, s", loadS);
    BenchReport::Figure("city 20 AI cars, ms per physics step", c20.stepMs);
    BenchReport::Figure("city 50 AI cars, ms per physics step", c50.stepMs, c20.stepMs);
    BenchReport::Figure("city 20 AI cars, ms per frame", c20.frameMs);
    BenchReport::Figure("city 50 AI cars, ms per frame", c50.frameMs, c20.frameMs);
    BenchReport::PeakRss("bench_city_traffic");
    return 0;
}

// The city's path finding: what the navigation mesh costs the City scene's load (built from
// its triangles with no cache file, and loaded from the cache file that build wrote), and what an agent costs
// per 50 Hz step while its target drives away along the roads: with the shipped repath distance, searching
// again on every step, and the straight-line planner as the floor.
//   bench_navigation [--steps N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "levels/CityMap.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/nav/DetourNavAgent.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/CityNavigation.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The target drives a lap of the inner ring at 50 km/h; the agent trails it by 40 m of lap.
Vec3 OnLap(const Game::CityMap& m, double metres) {
    const float x0 = m.roadsX[2], x1 = m.roadsX[4], z0 = m.roadsZ[2], z1 = m.roadsZ[4];
    const float side = x1 - x0, lap = 2 * (side + (z1 - z0));
    float d = static_cast<float>(metres - lap * std::floor(metres / lap));
    if (d < side) return {x0 + d, 0, z0};
    d -= side;
    if (d < z1 - z0) return {x1, 0, z0 + d};
    d -= z1 - z0;
    if (d < side) return {x1 - d, 0, z1};
    return {x0, 0, z1 - (d - side)};
}

double MicrosPerStep(INavAgent& agent, const Game::CityMap& m, int steps) {
    const double t0 = Now();
    float sink = 0;
    for (int i = 0; i < steps; ++i) {
        const double at = i * 0.02 * 13.9;  // m along the lap
        agent.SetPosition(OnLap(m, at));
        agent.SetDestination(OnLap(m, at + 40));
        sink += agent.desiredVelocity().x + static_cast<float>(agent.corners().size());
    }
    if (sink == 12345.0f) std::printf(" ");
    return (Now() - t0) * 1e6 / steps;
}

}  // namespace

int main(int argc, char** argv) {
    int steps = 20000;
    if (!BenchReport::ParseOneOption(
            argc, argv, "--steps", steps, [](int n) { return n >= 100 && n <= 10000000; }, "100 to 10000000",
            "bench_navigation [--steps N]"))
        return 2;
    HeadlessHarness h;
    PlayerPrefs::SetString("CurrentScene", "City");
    h.LoadScene("City");
    const Game::CityMap map = Game::LoadCityMap(Application::AssetPath("city/city.json"));
    const Scenes::CityNavigationTuning tuning = Scenes::LoadCityNavigationTuning();
    GameObject* city = h.runtime().Find("City");
    // Each run includes gathering the input and hashing it; a cold run deletes the file first.
    std::vector<double> cold, warm;
    std::shared_ptr<NavMesh> mesh;
    std::error_code ec;
    for (int i = 0; i < 10; ++i) {
        const bool fresh = i < 5;
        if (fresh) std::filesystem::remove(Scenes::CityNavMeshCachePath(), ec);
        const double t0 = Now();
        mesh = Scenes::BuildCityNavMesh(map, city, tuning.mesh);
        (fresh ? cold : warm).push_back((Now() - t0) * 1000);
        if (!mesh) {
            std::fprintf(stderr, "the city's navigation mesh did not build\n");
            return 1;
        }
    }
    std::sort(cold.begin(), cold.end());
    std::sort(warm.begin(), warm.end());
    std::printf(
        "city navigation mesh: %d polygons, %dx%d cells, %zu KB; built %.1f ms, from the cache %.2f ms "
        "(medians of 5): %.0fx\n",
        mesh->stats().polygons, mesh->stats().gridWidth, mesh->stats().gridDepth,
        mesh->stats().dataBytes / 1024, cold[2], warm[2], warm[2] > 0 ? cold[2] / warm[2] : 0.0);
    BenchReport::Figure("city navigation mesh build, ms", cold[2]);
    BenchReport::Figure("city navigation mesh from the cache, ms", warm[2]);

    DetourNavAgentSettings shipped = tuning.agent;
    shipped.repathInterval = 0;  // the bench's clock does not run: the distance alone paces searches
    DetourNavAgent paced(mesh, shipped);
    const double pacedUs = MicrosPerStep(paced, map, steps);
    DetourNavAgentSettings eager = shipped;
    eager.repathDistance = 0.5f;  // below a step's travel at 50 km/h: a search every step
    DetourNavAgent every(mesh, eager);
    const double everyUs = MicrosPerStep(every, map, steps);
    StraightLineNavAgent straight;
    const double straightUs = MicrosPerStep(straight, map, steps);
    std::printf(
        "agent per step, %d steps: %.2f us repathing every %.1f m (%d searches), %.2f us searching "
        "every step (%d searches), %.2f us straight line\n",
        steps, pacedUs, shipped.repathDistance, paced.searches(), everyUs, every.searches(), straightUs);
    std::printf("search every step / paced: %.2fx\n", pacedUs > 0 ? everyUs / pacedUs : 0.0);
    BenchReport::Figure("navigation agent per step, us", pacedUs, everyUs);
    BenchReport::PeakRss("bench_navigation");
    return 0;
}

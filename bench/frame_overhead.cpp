// Frame overhead of the runtime with 10,000 components, against a bare loop making the same
// virtual Update calls. Prints microseconds per frame and the ratio.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>
#include "BenchReport.h"

#include "platform/core/Runtime.h"

using namespace TarnEngine;

namespace {
struct Counter : Component {
    long long n = 0;
    void Update() override { ++n; }
    void FixedUpdate() override { ++n; }
    void LateUpdate() override { ++n; }
};

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int main() {
    const int kComponents = 10000, kFrames = 600;
    Runtime rt;
    std::vector<GameObject*> parents;
    for (int i = 0; i < kComponents / 10; ++i) parents.push_back(GameObject::Create("P" + std::to_string(i)));
    for (int i = 0; i < kComponents; ++i)
        GameObject::Create("C", parents[i % parents.size()])->AddComponent<Counter>();
    rt.Frame(1.0 / 60);  // Start everything

    double t0 = Seconds();
    for (int f = 0; f < kFrames; ++f) rt.Frame(1.0 / 60);  // ~0.83 fixed steps per frame
    double runtimeUs = (Seconds() - t0) * 1e6 / kFrames;

    // Baseline: the same number of virtual calls per frame in a plain vector.
    std::vector<std::unique_ptr<Component>> plain;
    for (int i = 0; i < kComponents; ++i) plain.push_back(std::make_unique<Counter>());
    double t1 = Seconds();
    for (int f = 0; f < kFrames; ++f) {
        for (auto& c : plain) c->Update();
        for (auto& c : plain) c->LateUpdate();
        if (f % 6 != 5)
            for (auto& c : plain) c->FixedUpdate();
    }
    double plainUs = (Seconds() - t1) * 1e6 / kFrames;

    std::printf("frame overhead, %d components, %d frames at 60 Hz\n", kComponents, kFrames);
    std::printf("%-28s %10.1f us/frame\n", "runtime frame", runtimeUs);
    std::printf("%-28s %10.1f us/frame\n", "bare virtual-call loop", plainUs);
    std::printf("%-28s %10.2f x\n", "ratio runtime / bare", runtimeUs / plainUs);
    std::printf("%-28s %10.3f us\n", "per component per frame", runtimeUs / kComponents);
    BenchReport::Figure("frame overhead, 10k components, us/frame", runtimeUs, plainUs);
    BenchReport::PeakRss("frame overhead");
    return 0;
}

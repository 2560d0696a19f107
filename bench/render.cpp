// Frame cost of the showroom and the city at 1280x720 under SDL's offscreen driver (Mesa llvmpipe): draw
// calls, triangles and milliseconds per frame, against an empty scene (camera and sky only) as baseline.
// Every frame waits for the GPU (llvmpipe renders on the CPU), so the milliseconds include rasterising.
//   bench_render [frames]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "BenchReport.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneCatalog.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"

using namespace TarnEngine;

namespace {

// Measure first adds up the per-frame values here, then turns them into means; frameMs alone is a
// median.
struct Figures {
    double drawCalls = 0, triangles = 0, submitMs = 0, renderMs = 0, frameMs = 0;
};

// Loads the scene afresh, so light changes are made after the load, on the lights that will be
// drawn. The frame count must be at least 1, because it is a divisor and the median needs an
// element; main ensures that.
Figures Measure(Runtime& rt, RenderSystem& rs, const std::string& scene, int frames, bool shadows) {
    rt.LoadSceneNow(scene);
    // A "Main Camera" object without a Camera component gets one; a scene with no such object is
    // left as it is.
    if (GameObject* cam = rt.Find("Main Camera"); cam && !cam->GetComponent<Camera>())
        cam->AddComponent<Camera>();
    // The flag can only take shadows away: true keeps whatever each light was set to, and lights
    // other than directional ones are never touched.
    for (Light* l : Light::All())
        if (l->type == LightType::Directional && !shadows) l->shadows = LightShadows::None;
    for (int i = 0; i < 10; ++i) rt.Frame(1.0 / 60.0);  // warm up: uploads, shader caches
    Figures f;
    std::vector<double> frame;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        rt.Frame(1.0 / 60.0);
        frame.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        // Read straight after the frame, so that each frame's own counters enter the sums.
        const FrameStats& s = rs.stats();
        f.drawCalls += s.drawCalls;
        f.triangles += static_cast<double>(s.triangles);
        f.submitMs += s.submitMilliseconds;
        f.renderMs += s.cpuMilliseconds;
    }
    f.drawCalls /= frames;
    f.triangles /= frames;
    f.submitMs /= frames;
    f.renderMs /= frames;
    std::sort(frame.begin(), frame.end());
    // A few slow frames barely move the median, where they would pull a mean up. With 120 frames
    // this picks index 60, the upper of the two middle values.
    f.frameMs = frame[frame.size() / 2];
    return f;
}

// The ratio compares median frame times: 12 ms over a 4 ms baseline prints x3.00, and a baseline
// of zero prints x0.00.
void Print(const char* name, const Figures& f, const Figures& base) {
    std::printf(
        "%-22s draws %6.1f  triangles %8.0f  submit %7.2f ms  render %7.2f ms  frame(median) %7.2f ms  x%.2f "
        "of baseline\n",
        name, f.drawCalls, f.triangles, f.submitMs, f.renderMs, f.frameMs,
        base.frameMs > 0 ? f.frameMs / base.frameMs : 0.0);
    const std::string figure = std::string("render ") + name + ", ms/frame";
    BenchReport::Figure(figure.c_str(), f.frameMs, base.frameMs);
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument, 0, keeps a driver already set in the environment. It has to run before
    // the render system is created, as SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetConsoleLevel(LogLevel::Warning);
    int frames = argc > 1 ? std::atoi(argv[1]) : 120;
    // atoi gives 0 for text that isn't a number, so that lands here too. The default of 120 passes
    // the test, so argv[1] exists whenever the message is printed.
    if (frames < 1) {
        std::fprintf(stderr, "bench_render: frame count '%s' is not a positive number; 120 is used\n",
                     argv[1]);
        frames = 120;
    }
    Runtime rt;
    auto rs = RenderSystem::Create(1280, 720, "bench_render");
    if (!rs) {
        std::fprintf(stderr, "bench_render: no GL context\n");
        return 1;
    }
    // Without the wait, a frame's time could end before its drawing does.
    rs->finishEachFrame = true;
    rt.AddSystem(rs.get(), 100);
    SceneCatalog::RegisterAll(rt);
    std::printf("bench_render: %d frames at %dx%d, %s\n", frames, rs->window().drawableWidth(),
                rs->window().drawableHeight(), rs->window().glVersion().c_str());
    // Measured first because each later row is printed against it.
    Figures empty = Measure(rt, *rs, "Empty", frames, true);
    Figures showroom = Measure(rt, *rs, "Showroom", frames, true);
    // The same scene with directional shadows off, so the gap to the row before is what those
    // shadows cost.
    Figures noShadow = Measure(rt, *rs, "Showroom", frames, false);
    Print("Sky only (baseline)", empty, empty);
    Print("Showroom", showroom, empty);
    Print("Showroom, no shadows", noShadow, empty);
    Figures city = Measure(rt, *rs, "City", frames, true);
    Print("City, driver's view", city, empty);
    BenchReport::PeakRss("render");
    return 0;
}

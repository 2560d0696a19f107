// A short drive recorded through OpenAL's wave backend (in a child process: OpenAL reads its
// configuration once per process): idle, full throttle, then a handbrake stop. The recording is
// not silent; the engine sounds higher as the rpm climbs (its strongest low frequency at full
// throttle is well above that of the idle part); and the stop is heard as a tyre skid (far more
// sound between 600 and 1200 Hz than under full throttle: 4 to 10 times as much here).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestSupport.h"
#include "support/WaveChild.h"
#include "vehicle/Tarn_CarAudio.h"
#include "vehicle/VehicleFixture.h"

namespace TarnTest {
namespace {

// The power at one frequency (Hz) of the first channel between two times (Goertzel).
double PowerAt(const AudioClip& clip, double from, double to, double f) {
    const int ch = clip.channels, rate = clip.frequency;
    const int a = static_cast<int>(from * rate), b = std::min(static_cast<int>(to * rate), clip.frameCount());
    const double w = 2 * std::cos(2 * 3.14159265358979 * f / rate);
    double s1 = 0, s2 = 0;
    for (int i = a; i < b; ++i) {
        const double s0 = clip.samples[static_cast<size_t>(i * ch)] + w * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double n = std::max(1, b - a);
    return (s1 * s1 + s2 * s2 - w * s1 * s2) / (n * n);
}

// The strongest frequency (Hz) between 20 and 200 Hz of the signal between two times: the
// engine's firing (bins 2 Hz apart).
double FiringFrequency(const AudioClip& clip, double from, double to) {
    double best = 0, bestPower = -1;
    for (int f = 20; f <= 200; f += 2)
        if (const double power = PowerAt(clip, from, to, f); power > bestPower) {
            bestPower = power;
            best = f;
        }
    return best;
}

// Power between 600 and 1200 Hz (bins 50 Hz apart) between two times: the skid's hiss and
// whine, above the engine's firing and its first harmonics.
double SkidPower(const AudioClip& clip, double from, double to) {
    double total = 0;
    for (int f = 600; f <= 1200; f += 50) total += PowerAt(clip, from, to, f);
    return total;
}

// Run only inside the child process the next test starts: a car idles 1.6 s, accelerates flat
// out for 1.6 s, then stops on the brake and handbrake for 1.2 s, with the listener on it;
// frames follow the wall clock, as the wave writer does. Writes the rpm at the end of the first
// two phases and the loudest skid of the stop.
TEST(DriveRecordingChild, DISABLED_IdleThenFullThrottle) {
    Application::SetHeadless(false);
    auto audio = AudioSystem::Create(true);
    ASSERT_TRUE(audio->hasDevice());
    {
        VehicleWorld w;
        w.runtime.AddSystem(audio.get());
        auto* car = w.Spawn();
        car->gameObject()->AddComponent<AudioListener>();
        auto frames = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
                w.runtime.Frame(1.0 / 60);
                std::this_thread::sleep_for(std::chrono::microseconds(16600));
            }
        };
        Drive(0);
        frames(1.6);  // past the starter's one-second clip
        const float idle = car->engineRPM;
        Drive(1);
        frames(1.6);
        const float top = car->engineRPM;
        Drive(0, 1, 0, 1);
        float skid = 0;
        for (int i = 0; i < 72; ++i) {
            frames(1.0 / 60);
            for (auto* wheel : car->allWheelColliders()) skid = std::max(skid, wheel->skidVolume);
        }
        std::ofstream(std::getenv("TARN_RPM_FILE")) << idle << " " << top << " " << skid << "\n";
        w.runtime.RemoveSystem(audio.get());
    }
    audio.reset();
    Application::SetHeadless(true);
}

TEST(DriveRecording, TheEngineSoundsHigherAsTheRpmClimbs) {
    TempDir dir;
    const std::string wav = (dir / "drive.wav").string(), conf = (dir / "alsoft.conf").string();
    const std::string rpmFile = (dir / "rpm.txt").string();
    ASSERT_TRUE(RunWaveChild("DriveRecordingChild.DISABLED_IdleThenFullThrottle", wav, conf,
                             {"TARN_RPM_FILE=" + rpmFile}))
        << "the child run failed";

    float idleRpm = 0, topRpm = 0, skid = 0;
    std::ifstream(rpmFile) >> idleRpm >> topRpm >> skid;
    ASSERT_GT(topRpm, idleRpm + 1500) << "the car did not rev up";
    ASSERT_GT(skid, 0.1f) << "the tyres did not skid";
    auto clip = AudioClip::LoadWav(wav);
    ASSERT_TRUE(clip);
    const double len = clip->length();
    ASSERT_GT(len, 3.7);
    EXPECT_GT(clip->Peak(), 0.05f);  // audible
    // The stop is the last 1.2 s; full throttle the 1.6 s before it.
    const double idle = FiringFrequency(*clip, 1.1, 1.5),
                 revved = FiringFrequency(*clip, len - 1.8, len - 1.3);
    const double skidding = SkidPower(*clip, len - 1.0, len - 0.2),
                 driving = SkidPower(*clip, len - 2.4, len - 1.4);
    // Measured 2.2 to 9.9 times over five recordings (the wave device records in real time, so
    // where the frames fall moves with the machine's load).
    EXPECT_GT(skidding, driving * 1.5) << "skid " << skidding << " driving " << driving;
    if (const char* keep = std::getenv("TARN_KEEP_WAV"))
        std::filesystem::copy_file(wav, keep, std::filesystem::copy_options::overwrite_existing);
    EXPECT_GT(revved, idle * 1.25) << "idle " << idle << " Hz at " << idleRpm << " rpm, revved " << revved
                                   << " Hz at " << topRpm << " rpm";
}

}  // namespace
}  // namespace TarnTest

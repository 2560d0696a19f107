/*
 * Checks clip synthesis, WAV decoding, filter gains and the named clip bank without playing
 * anything. Expected results sit in tables that each test loops over, with the case name or input
 * printed on failure. WAV tests build their input in memory with small byte writers and pass it
 * straight to the decoder or through a temporary file. The synthesis tests flip a process-wide
 * silence switch, which has to be off again before other tests ask for audible clips. Where two
 * clip pointers are compared, the check is that both are the same object, not merely equal sound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipBank.h"
#include "platform/audio/AudioFilters.h"
#include "platform/core/Log.h"
#include "support/TestSupport.h"

using namespace TarnEngine;

namespace {
// One synthesised sound and what is expected of it. make can be called repeatedly, which lets a
// test ask for the same clip twice or under a changed silence switch; loops decides whether the
// seam check applies.
struct SynthCase {
    const char* name;
    std::function<std::shared_ptr<AudioClip>()> make;
    float length;  // seconds
    bool loops;
};
// The table is built on first use and then shared by both synthesis tests, so a sound added here
// gets the shape, sharing and silence checks together.
const std::vector<SynthCase>& SynthCases() {
    static const std::vector<SynthCase> cases = {
        {"engine idle", [] { return AudioClip::SynthEngine(800); }, 1.0f, true},
        {"engine high", [] { return AudioClip::SynthEngine(6500); }, 1.0f, true},
        {"wind", [] { return AudioClip::SynthWind(); }, 2.0f, true},
        {"skid", [] { return AudioClip::SynthTyreSkid(); }, 1.0f, true},
        {"brake", [] { return AudioClip::SynthBrakeSqueal(); }, 1.0f, true},
        {"horn", [] { return AudioClip::SynthHorn(); }, 1.0f, true},
        {"crash", [] { return AudioClip::SynthCrash(0); }, 1.2f, false},
        {"click", [] { return AudioClip::SynthUiClick(); }, 0.04f, false},
    };
    return cases;
}
}  // namespace

TEST(SynthClipTest, ClipsAreNonEmptyDeterministicAndLoopCleanly) {
    for (const SynthCase& c : SynthCases()) {
        auto a = c.make(), b = c.make();
        ASSERT_TRUE(a && b) << c.name;
        EXPECT_NEAR(a->length(), c.length, 0.001) << c.name;
        EXPECT_EQ(a->channels, 1) << c.name;
        EXPECT_GT(a->Peak(), 0.5f) << c.name;
        // This compares the pointers: the second call has to hand back the first clip, not an
        // identical copy.
        EXPECT_EQ(a, b) << c.name << ": one clip per call signature, shared";
        if (c.loops) {
            // Wrapping from the end to the start steps no further than the clip steps inside.
            const auto& s = a->samples;
            int largest = 0;
            // The clip is mono, so neighbouring entries are neighbouring moments. The 16-bit
            // samples are widened to int before subtracting, so even 32767 - (-32768) = 65535 does
            // not overflow.
            for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largest) << c.name;
        }
    }
    // Here the sample data is compared, not the pointers, so the rpm and the crash number must
    // really change the sound.
    EXPECT_NE(AudioClip::SynthEngine(800)->samples, AudioClip::SynthEngine(6500)->samples);
    EXPECT_NE(AudioClip::SynthCrash(0)->samples, AudioClip::SynthCrash(1)->samples);
}

// A headless run asks for silence: same names, rates and lengths without the synthesis, and
// neither the clips nor the bank made then ever stand in for the audible ones.
TEST(SynthClipTest, SilentSynthesisKeepsEveryClipsShapeAndNeverReplacesTheAudibleOnes) {
    // Puts the switch back on every way out of the test, including a failed ASSERT, which returns
    // early. Otherwise later tests in the process would get silent clips.
    struct Restore {
        ~Restore() { AudioClip::SetSilentSynthesis(false); }
    } restore;
    for (const SynthCase& c : SynthCases()) {
        // The audible clip is made first and held, so the last check in the loop can tell whether
        // the silent request in between displaced it.
        auto audible = c.make();
        AudioClip::SetSilentSynthesis(true);
        auto silent = c.make();
        AudioClip::SetSilentSynthesis(false);
        ASSERT_TRUE(audible && silent) << c.name;
        EXPECT_EQ(silent->name, audible->name) << c.name;
        EXPECT_EQ(silent->frequency, audible->frequency) << c.name;
        EXPECT_EQ(silent->frameCount(), audible->frameCount()) << c.name;
        EXPECT_EQ(silent->Peak(), 0.0f) << c.name;
        EXPECT_EQ(c.make(), audible) << c.name << ": the audible clip is still the shared one";
    }
    AudioClip::SetSilentSynthesis(true);
    // Only the peak is kept, as the shared bank is asked for the same name again once the switch
    // is off. That second answer must be audible, so the bank used in silence cannot be the one
    // reused.
    const float silentHorn = AudioClipBank::Shared().Get("Horn")->Peak();
    AudioClip::SetSilentSynthesis(false);
    EXPECT_EQ(silentHorn, 0.0f);
    EXPECT_GT(AudioClipBank::Shared().Get("Horn")->Peak(), 0.1f);
}

namespace {
// Appends the lowest byte first, as WAV files store numbers: 44100 is 0xAC44 and becomes 44 AC 00
// 00.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// A WAV file around raw sample bytes.
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits,
                              const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data chunk header make 36, plus the samples.
    Put32(b, static_cast<std::uint32_t>(36 + data.size()));
    // Going through std::string leaves out the terminating zero, which a loop over the bare
    // literal would also write.
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    Put32(b, 16);
    Put16(b, static_cast<std::uint16_t>(format));
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame on the next line: 16-bit stereo at 44100 gives 176400
    // and 4.
    Put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(b, static_cast<std::uint16_t>(bits));
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    Put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}
}  // namespace

TEST(WavReaderTest, FormatsDecodeToSixteenBit) {
    // The floats are copied in as raw bytes, in the host's own byte order.
    float half = 0.5f, minusOne = -1.0f;
    std::vector<std::uint8_t> floats(8);
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &minusOne, 4);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        int channels;
        std::vector<std::int16_t> samples;
    };
    // Every format is scaled to the 16-bit range. 8-bit samples are unsigned around 128, so 255
    // becomes 127 * 256 = 32512 and 0 becomes -32768. The 24-bit value 0x400000 loses its low byte
    // to give 0x4000 = 16384. Floats scale by 32767, so -1 gives -32767 and 0.5 rounds up from
    // 16383.5.
    const Case cases[] = {
        {"pcm16 stereo", Wav(1, 2, 44100, 16, {0x00, 0x40, 0x00, 0xC0}), 2, {16384, -16384}},
        {"pcm8", Wav(1, 1, 8000, 8, {128, 255, 0}), 1, {0, 32512, -32768}},
        {"pcm24", Wav(1, 1, 48000, 24, {0x00, 0x00, 0x40}), 1, {16384}},
        {"float32", Wav(3, 1, 48000, 32, floats), 1, {16384, -32767}},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::FromWavBytes(c.file, c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->channels, c.channels) << c.name;
        EXPECT_EQ(clip->samples, c.samples) << c.name;
    }
}

TEST(WavReaderTest, BadFilesAreRejectedWithTheReason) {
    auto truncatedFmt = Wav(1, 1, 8000, 16, {});
    // The RIFF header takes 12 bytes and the fmt chunk header 8, so only 4 of the 16 promised fmt
    // bytes are left.
    truncatedFmt.resize(24);
    auto noData = Wav(1, 1, 8000, 16, {});
    // 12 + 8 + 16 = 36 keeps the whole fmt chunk and cuts just before the data chunk header.
    noData.resize(36);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* message;
    };
    const Case cases[] = {
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
         "not a WAV file (no RIFF/WAVE header)"},
        {"truncated fmt", truncatedFmt, "the fmt chunk is truncated"},
        {"no data", noData, "no data chunk"},
        {"12-bit", Wav(1, 1, 8000, 12, {0, 0}),
         "uses format 1 with 12 bits (PCM 8/16/24/32 or float 32 supported)"},
        {"six channels", Wav(1, 6, 8000, 16, {0, 0}), "has 6 channels (1 or 2 supported)"},
        {"zero rate", Wav(1, 1, 0, 16, {0, 0}), "has an unusable sample rate 0"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps a message logged for an earlier file from satisfying this
        // one.
        LogCapture log;
        EXPECT_EQ(AudioClip::FromWavBytes(c.file, "sounds/x.wav"), nullptr) << c.name;
        EXPECT_TRUE(log.ContainsExact(std::string("sounds/x.wav: ") + c.message)) << c.name;
    }
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/horn.wav"), nullptr);
    EXPECT_TRUE(log.ContainsExact("/nonexistent/horn.wav: cannot open the sound file"));
}

TEST(WavReaderTest, LoadsFromDisk) {
    TarnTest::TempDir dir;
    auto bytes = Wav(1, 1, 22050, 16, {0x10, 0x00, 0xF0, 0xFF});
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadWav opens it.
    std::ofstream((dir / "a.wav").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto clip = AudioClip::LoadWav((dir / "a.wav").string());
    ASSERT_TRUE(clip);
    // The clip is named after the file without its directory.
    EXPECT_EQ(clip->name, "a.wav");
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{16, -16}));
}

TEST(AudioFilterTest, CutOffBecomesShelfGain) {
    struct Case {
        float cutoff, lowPassHf, highPassLf;
    };
    // The values follow a first-order slope measured at one reference: 1 / sqrt(1 + (5000 /
    // cutoff)^2) for the low pass and 1 / sqrt(1 + (cutoff / 250)^2) for the high pass. A cutoff
    // of 3000 gives 1 / sqrt(3.7778) = 0.5145 and 1 / sqrt(145) = 0.08305. A cutoff of 0 must give
    // the limits 0 and 1, not a division by zero.
    const Case cases[] = {{5000, 0.7071f, 0.04994f},
                          {3000, 0.5145f, 0.08305f},
                          {250, 0.04994f, 0.7071f},
                          {10000, 0.8944f, 0.02499f},
                          {0, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_NEAR(AudioLowPassFilter::HighFrequencyGain(c.cutoff), c.lowPassHf, 1e-4) << c.cutoff;
        EXPECT_NEAR(AudioHighPassFilter::LowFrequencyGain(c.cutoff), c.highPassLf, 1e-4) << c.cutoff;
    }
}

TEST(AudioClipBankTest, HoldsEverySoundTheGameNames) {
    AudioClipBank bank;
    std::vector<std::string> names = {"Wind",    "Tyre Skid", "Brake Squeal", "Crash 0",
                                      "Crash 1", "Crash 2",   "Horn",         "UI Click"};
    for (float rpm : AudioClipBank::engineRpms())
        names.push_back("Engine " + std::to_string(static_cast<int>(rpm)));
    for (const std::string& n : names) {
        auto clip = bank.Get(n);
        ASSERT_TRUE(clip) << n;
        EXPECT_GT(clip->Peak(), 0.1f) << n;
    }
    // Every listed name was found above, so equal counts mean the bank holds nothing beyond this
    // list. A new built-in clip has to be added here too.
    EXPECT_EQ(bank.Names().size(), names.size());
    EXPECT_GE(AudioClipBank::engineRpms().size(), 4u);
    LogCapture log;
    EXPECT_EQ(bank.Get("Siren"), nullptr);
    EXPECT_TRUE(log.ContainsExact("AudioClipBank: no clip named 'Siren'"));
}

TEST(AudioClipBankTest, EngineLayerIsTheNearestLoopWithItsPitch) {
    AudioClipBank bank;
    struct Case {
        float rpm;
        const char* clip;
        float pitch;
    };
    // Pitch is the wanted rpm over the loop's rpm. 1400 stays with the 1000 loop, while 1500,
    // midway, goes to the 2000 loop at 1500 / 2000 = 0.75. Below the first loop and above the
    // last, the end loop is stretched instead: 600 plays at 0.6.
    const Case cases[] = {{1000, "Engine 1000", 1.0f},           {600, "Engine 1000", 0.6f},
                          {1400, "Engine 1000", 1.4f},           {1500, "Engine 2000", 0.75f},
                          {5000, "Engine 4500", 5000.0f / 4500}, {9000, "Engine 7000", 9000.0f / 7000}};
    for (const Case& c : cases) {
        auto layer = bank.EngineLayer(c.rpm);
        EXPECT_EQ(layer.clip, bank.Get(c.clip)) << c.rpm;
        EXPECT_NEAR(layer.pitch, c.pitch, 1e-4) << c.rpm;
    }
}

TEST(AudioClipBankTest, AWavFileReplacesAClipAndABadOneKeepsTheBuiltIn) {
    AudioClipBank bank;
    TarnTest::TempDir dir;
    auto bytes = Wav(1, 1, 22050, 16, {0x10, 0x00, 0xF0, 0xFF});
    std::ofstream((dir / "horn.wav").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The failed load comes first, so the built-in clip is still there to compare against; the
    // good file then replaces it.
    const auto builtIn = bank.Get("Horn");
    LogCapture log;
    EXPECT_FALSE(bank.LoadWav("Horn", (dir / "missing.wav").string()));
    EXPECT_EQ(bank.Get("Horn"), builtIn);
    EXPECT_TRUE(log.ContainsExact("AudioClipBank: 'Horn' keeps its built-in sound"));
    EXPECT_TRUE(bank.LoadWav("Horn", (dir / "horn.wav").string()));
    EXPECT_EQ(bank.Get("Horn")->frameCount(), 2);
    // The replacement takes the bank's name for it, where AudioClip::LoadWav alone would name it
    // after the file.
    EXPECT_EQ(bank.Get("Horn")->name, "Horn");
}

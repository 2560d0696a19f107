/*
 * Produces 16-bit clips either from WAV data or by synthesis. LoadWav reads a file and passes the
 * bytes to FromWavBytes, which finds the format and the data and converts the samples. The Synth
 * functions go through Shared, a process-wide cache, and on a miss run a Make function, which
 * computes floats at 22050 Hz and hands them to Finish for scaling. The silent flag is part of the
 * cache key, so switching it never returns a clip of the other kind.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>

#include "platform/core/Log.h"

namespace TarnEngine {

float AudioClip::Peak() const {
    int peak = 0;
    // Widened to int first because -32768 has no positive counterpart in 16 bits.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32767.0f;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<std::int16_t> samples) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->frequency = frequency;
    c->channels = channels;
    c->samples = std::move(samples);
    return c;
}

// ---------------------------------------------------------------- WAV reading

namespace {
std::uint32_t U32(const std::uint8_t* p) {
    // WAV numbers are little-endian; building them byte by byte works on any host and at any
    // alignment. The top byte is made unsigned before its shift, since 24 places could push it
    // into the sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int16_t ToPcm16(float v) {
    // Clamping comes first so that the result always fits 16 bits. The range is symmetric: 1 gives
    // 32767, -1 gives -32767 and 0.5 gives 16384.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

// Walks the chunks up to the sample data, checks that the format is one it can convert, and
// returns null with a logged reason otherwise. The source text names the clip and prefixes the
// messages.
std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::vector<std::uint8_t>& b,
                                                   const std::string& source) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        Log::Error(source + ": " + why);
        return nullptr;
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file (no RIFF/WAVE header)");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* data = nullptr;
    size_t dataSize = 0;
    // The condition guarantees a full 8-byte chunk header, so the size can be read and avail below
    // cannot wrap around.
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const std::uint8_t* chunk = b.data() + pos;
        size_t size = U32(chunk + 4);
        size_t avail = b.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the chunk body, so this one test covers them
            // all.
            if (size < 16 || size > avail) return fail("the fmt chunk is truncated");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
            // In the extensible layout the real format code is the first two bytes of the
            // sub-format GUID, 24 bytes into the body; a size of 40 means the whole GUID is there.
            if (format == 0xFFFE && size >= 40) format = U16(chunk + 32);  // extensible: sub-format GUID
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // A writer that never closed its file leaves the size unset: take what is there.
            dataSize = (size == 0 || size > avail) ? avail : size;
            // Reading ends at the samples, so the fmt chunk has to come before them; otherwise
            // format is still 0 and the load fails.
            break;
        }
        // Chunks are padded to an even length: a body of 5 bytes advances 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    if (!format) return fail("no fmt chunk");
    if (!data) return fail("no data chunk");
    if (channels < 1 || channels > 2)
        return fail("has " + std::to_string(channels) + " channels (1 or 2 supported)");
    if (rate < 1000 || rate > 192000) return fail("has an unusable sample rate " + std::to_string(rate));
    // Format 1 is integer PCM and 3 is IEEE float. After this test bits is a non-zero multiple of
    // 8, which the division below needs.
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    if (!pcm && !flt)
        return fail("uses format " + std::to_string(format) + " with " + std::to_string(bits) +
                    " bits (PCM 8/16/24/32 or float 32 supported)");
    const size_t bytesPer = static_cast<size_t>(bits / 8);
    // Dividing and multiplying by channels drops an incomplete last frame: 10 bytes of 16-bit
    // stereo are 5 samples, or 2 whole frames, so 4 samples are kept.
    const size_t count = dataSize / bytesPer / channels * channels;
    std::vector<std::int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + i * bytesPer;
        if (flt) {
            float f;
            std::memcpy(&f, p, 4);
            // NaN passes through clamp unchanged and has no integer value, so non-finite samples
            // become silence.
            out[i] = ToPcm16(std::isfinite(f) ? f : 0.0f);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            out[i] = static_cast<std::int16_t>((p[0] - 128) << 8);
        } else if (bits == 16) {
            out[i] = static_cast<std::int16_t>(U16(p));
        } else if (bits == 24) {
            // Keeps the two high bytes and drops the lowest, so the sample is cut to 16 bits
            // without rounding. The 32-bit case does the same with its two low bytes.
            out[i] = static_cast<std::int16_t>(p[1] | (p[2] << 8));
        } else {
            out[i] = static_cast<std::int16_t>(U16(p + 2));
        }
    }
    std::string name = source;
    // "sounds/horn.wav" is named "horn.wav"; a source without a slash keeps its full text.
    if (size_t slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    return FromSamples(name, rate, channels, std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot open the sound file");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromWavBytes(bytes, path);
}

// ---------------------------------------------------------------- synthesis

namespace {
constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;
constexpr int kCrashFrames = kRate * 12 / 10;  // 1.2 s
constexpr int kClickFrames = kRate * 40 / 1000;

// Uses the same limits as MakeEngine, so the name matches the sound. The fraction is cut off:
// 850.7 gives "Engine 850 rpm", so different clips can share a name.
std::string EngineName(float rpm) {
    return "Engine " + std::to_string(static_cast<int>(std::clamp(rpm, 300.0f, 12000.0f))) + " rpm";
}

// A small deterministic noise source (xorshift), uniform in -1..1.
class Noise {
public:
    // Xorshift never leaves a state of 0, so that seed is replaced by 1.
    explicit Noise(std::uint32_t seed) : _s(seed ? seed : 1) {}
    float Next() {
        _s ^= _s << 13;
        _s ^= _s >> 17;
        _s ^= _s << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on 0.
        return static_cast<float>(_s) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _s;
};

// One-pole low-pass, cut-off in Hz.
class LowPass {
public:
    // The share of the gap to the input that is closed on each sample. A cut-off of 1500 Hz gives
    // 1 - exp(-0.427), about 0.35; lower cut-offs give smaller steps and a smoother output.
    explicit LowPass(float cutoff) : _a(1.0f - std::exp(static_cast<float>(-kTau) * cutoff / kRate)) {}
    float Step(float x) { return _y += _a * (x - _y); }

private:
    float _a;
    float _y = 0;
};

// Noise with a seamless loop: the head is cross-faded with what follows the tail.
std::vector<float> LoopedNoise(int frames, float lowCut, float highCut, std::uint32_t seed) {
    // A tenth of a second, 2205 extra frames, is made past the end for the cross-fade. The clip
    // must be at least this long.
    const int fade = kRate / 10;
    Noise n(seed);
    LowPass lo(highCut), hi(lowCut);
    std::vector<float> raw(frames + fade);
    for (float& v : raw) {
        float x = lo.Step(n.Next());
        v = x - hi.Step(x);  // band between lowCut and highCut
    }
    std::vector<float> out(raw.begin(), raw.begin() + frames);
    for (int i = 0; i < fade; ++i) {
        float t = static_cast<float>(i) / fade;
        // At i = 0 the output is raw[frames], the very sample that follows the clip's last one, so
        // the jump back to the start is continuous. By the end of the fade it has become the
        // head's own noise.
        out[i] = raw[frames + i] * (1 - t) + raw[i] * t;
    }
    return out;
}

// Scales the loudest sample to peak, so the Make functions can mix at any level. With a maximum of
// 2.5 and a peak of 0.8, a sample of 1.25 becomes 0.4, stored as 13107. An all-zero buffer stays
// silent instead of dividing by 0.
std::shared_ptr<AudioClip> Finish(const std::string& name, std::vector<float> v, float peak = 0.8f) {
    float m = 0;
    for (float x : v) m = std::max(m, std::fabs(x));
    std::vector<std::int16_t> s(v.size());
    for (size_t i = 0; i < v.size(); ++i) s[i] = ToPcm16(m > 0 ? v[i] / m * peak : 0.0f);
    return AudioClip::FromSamples(name, kRate, 1, std::move(s));
}

std::shared_ptr<AudioClip> MakeEngine(float rpm) {
    // At 900 rpm the step below gives 900 / 30 / 2 = 15, doubled to 30 Hz; at 800 rpm it gives
    // 13.33, rounded to 13 and doubled to 26 Hz. Speeds that lie close together can therefore get
    // the same pitch.
    rpm = std::clamp(rpm, 300.0f, 12000.0f);
    // Whole-hertz, even firing frequency: every partial (and the half-order rumble) completes
    // whole cycles in the 1 s loop.
    const int fire = std::max(2, static_cast<int>(std::lround(rpm / 30.0f / 2.0f)) * 2);
    std::vector<float> v = LoopedNoise(kRate, 80.0f, 1500.0f, 0x5EED0000u + static_cast<std::uint32_t>(fire));
    for (int i = 0; i < kRate; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double ph = kTau * fire * t;
        double tone = 0;
        // The clamp limits fire to 400 Hz, so the eighth partial reaches at most 3200 Hz, well
        // under half the sample rate, and does not fold back as a false tone.
        for (int k = 1; k <= 8; ++k) tone += std::sin(k * ph + 0.7 * k) / k;
        tone += 0.6 * std::sin(0.5 * ph);               // uneven firing: half-order rumble
        const double pulse = 0.5 + 0.5 * std::cos(ph);  // combustion pulses shape the noise
        v[i] = static_cast<float>(0.8 * tone + 0.5 * v[i] * pulse * 4.0);
    }
    return Finish(EngineName(rpm), std::move(v));
}

std::shared_ptr<AudioClip> MakeWind() {
    // The swell below needs this length: in 2 s the 0.5 Hz wave makes one whole cycle and the 1.5
    // Hz wave three, so the level meets itself at the loop point. The gain stays between 0.2 and
    // 1.0.
    const int frames = 2 * kRate;
    std::vector<float> v = LoopedNoise(frames, 60.0f, 700.0f, 0x77117711u);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        v[i] *=
            static_cast<float>(0.6 + 0.25 * std::sin(kTau * 0.5 * t) + 0.15 * std::sin(kTau * 1.5 * t + 1.0));
    }
    return Finish("Wind", std::move(v), 0.7f);
}

std::shared_ptr<AudioClip> MakeTyreSkid() {
    std::vector<float> v = LoopedNoise(kRate, 600.0f, 3000.0f, 0x5C1D5C1Du);
    for (int i = 0; i < kRate; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The rates of 7, 880 and 5 Hz are whole numbers, so the wobble, the tone and its vibrato
        // all close on themselves in the 1 s loop.
        const double wobble = 1.0 + 0.3 * std::sin(kTau * 7 * t);
        v[i] = static_cast<float>(0.6 * v[i] * 3.0 +
                                  0.4 * wobble * std::sin(kTau * 880 * t + 2.0 * std::sin(kTau * 5 * t)));
    }
    return Finish("Tyre Skid", std::move(v));
}

std::shared_ptr<AudioClip> MakeBrakeSqueal() {
    std::vector<float> v(kRate);
    for (int i = 0; i < kRate; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double vib = 3.0 * std::sin(kTau * 6 * t);  // phase vibrato, whole cycles per loop
        // The overtone takes twice the vibrato as well as twice the frequency, so it stays exactly
        // an octave above.
        v[i] =
            static_cast<float>(std::sin(kTau * 2400 * t + vib) + 0.35 * std::sin(kTau * 4800 * t + 2 * vib));
    }
    return Finish("Brake Squeal", std::move(v), 0.6f);
}

std::shared_ptr<AudioClip> MakeCrash(int variant) {
    const int frames = kCrashFrames;
    // The seed, the filter and the partials depend on variant alone, so a variant sounds the same
    // on every run. Variant 5 filters at 1800 + 300 * 1 = 2100 Hz and rings at 605, 1395 and 2565
    // Hz.
    Noise n(0xC0A5u + static_cast<std::uint32_t>(variant) * 7919u);
    LowPass body(1800.0f + 300.0f * (variant % 4));
    const double partials[] = {420 + 37.0 * variant, 1130 + 53.0 * variant, 2210 + 71.0 * variant};
    std::vector<float> v(frames);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Rises from 0 to 1 over the first 3 ms, so the clip does not open with a hard jump from
        // silence to noise.
        const double attack = std::min(1.0, t / 0.003);
        double x = body.Step(n.Next()) * 2.5 * std::exp(-t * 5.0);
        x += 0.9 * std::sin(kTau * 55 * t) * std::exp(-t * 9.0);  // the thump
        // The higher partials fade faster, with decay rates of 3, 5 and 7 per second, so the ring
        // grows duller as it dies.
        for (int k = 0; k < 3; ++k)
            x += 0.25 * std::sin(kTau * partials[k] * t) * std::exp(-t * (3.0 + 2.0 * k));
        v[i] = static_cast<float>(x * attack);
    }
    return Finish("Crash " + std::to_string(variant), std::move(v), 0.9f);
}

std::shared_ptr<AudioClip> MakeHorn() {
    std::vector<float> v(kRate);
    for (int i = 0; i < kRate; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double x = 0;
        // Odd harmonics of two notes, 400 and 500 Hz, each weaker as k grows. All are whole hertz,
        // so the 1 s clip loops without a seam, and the highest is 4500 Hz.
        for (int k = 1; k <= 9; k += 2)
            x += (std::sin(kTau * 400 * k * t) + std::sin(kTau * 500 * k * t)) / (k * 1.3);
        v[i] = static_cast<float>(x);
    }
    return Finish("Horn", std::move(v), 0.7f);
}

std::shared_ptr<AudioClip> MakeUiClick() {
    const int frames = kClickFrames;
    std::vector<float> v(frames);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The decay brings the level to about exp(-6), or 0.0025, by the end of the 40 ms, so
        // cutting the clip there makes no jump.
        v[i] = static_cast<float>(std::sin(kTau * 2000 * t) * std::exp(-t * 150.0));
    }
    return Finish("UI Click", std::move(v), 0.6f);
}

bool g_silentSynthesis = false;

// One clip per call signature for the whole process (see the header); in silent synthesis a
// silent clip of `frames` under the same name, kept apart from the synthesised ones.
std::shared_ptr<AudioClip> Shared(const std::string& key, const std::string& name, int frames,
                                  const std::function<std::shared_ptr<AudioClip>()>& make) {
    static std::map<std::string, std::shared_ptr<AudioClip>> clips;
    // The reference points at the map's own slot, which is created empty on first use and filled
    // below, so later calls with the same key share one clip. The static map keeps the clips until
    // the process ends.
    std::shared_ptr<AudioClip>& clip = clips[(g_silentSynthesis ? "Silent/" : "") + key];
    if (!clip)
        clip = g_silentSynthesis ? AudioClip::FromSamples(name, kRate, 1, std::vector<std::int16_t>(frames))
                                 : make();
    return clip;
}

}  // namespace

void AudioClip::SetSilentSynthesis(bool silent) {
    // Affects later Synth calls only; clips already handed out keep their samples.
    g_silentSynthesis = silent;
}

bool AudioClip::silentSynthesis() {
    return g_silentSynthesis;
}

std::shared_ptr<AudioClip> AudioClip::SynthEngine(float rpm) {
    std::uint32_t bits;
    // The key is the exact bit pattern, so speeds that would print alike still get their own
    // clips. Speeds beyond the clamp limits are cached separately too, though they sound the same.
    std::memcpy(&bits, &rpm, sizeof bits);
    return Shared("Engine/" + std::to_string(bits), EngineName(rpm), kRate,
                  [rpm] { return MakeEngine(rpm); });
}

std::shared_ptr<AudioClip> AudioClip::SynthWind() {
    // The frame count must match what MakeWind produces, or the silent clip would last a different
    // time from the real one. The same holds for the other Synth functions.
    return Shared("Wind", "Wind", 2 * kRate, [] { return MakeWind(); });
}

std::shared_ptr<AudioClip> AudioClip::SynthTyreSkid() {
    return Shared("TyreSkid", "Tyre Skid", kRate, [] { return MakeTyreSkid(); });
}

std::shared_ptr<AudioClip> AudioClip::SynthBrakeSqueal() {
    return Shared("BrakeSqueal", "Brake Squeal", kRate, [] { return MakeBrakeSqueal(); });
}

std::shared_ptr<AudioClip> AudioClip::SynthCrash(int variant) {
    // The variant is part of the key, so each one is synthesised once and then kept.
    return Shared("Crash/" + std::to_string(variant), "Crash " + std::to_string(variant), kCrashFrames,
                  [variant] { return MakeCrash(variant); });
}

std::shared_ptr<AudioClip> AudioClip::SynthHorn() {
    return Shared("Horn", "Horn", kRate, [] { return MakeHorn(); });
}

std::shared_ptr<AudioClip> AudioClip::SynthUiClick() {
    return Shared("UiClick", "UI Click", kClickFrames, [] { return MakeUiClick(); });
}

}  // namespace TarnEngine

/*
 * Turns the ads JSON into one AdSettings object and keeps it for the whole process. Load reads the
 * text, Parse lays its valid fields over the defaults, and Apply installs the result and pushes
 * the relevant parts to the local ad network and consent provider. Current does all of this on
 * first use; the Configure overloads copy the current settings, change the command-line parts and
 * apply the copy. Bad input costs only the field or list entry concerned, and a file that can't be
 * read or parsed yields the plain defaults.
 */
#include "ads/AdSettings.h"

#include <cctype>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Format.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalConsentProvider.h"

namespace TarnGame::Ads {

using namespace TarnEngine;
using nlohmann::json;

namespace {

// Holds the settings in use, empty until Current or Apply fills it. Apply may replace the object,
// so a reference obtained from Current must not be kept across a call that installs other
// settings.
std::unique_ptr<AdSettings>& Slot() {
    static std::unique_ptr<AdSettings> settings;
    return settings;
}

// Reads one field; a wrong type or a value out of range keeps the default with a warning.
class Reader {
public:
    explicit Reader(std::string source) : _source(std::move(source)) {}

    // A missing key returns silently and leaves out as it was, which is how defaults survive. The
    // contains test must come first: obj is const, and operator[] on a const json neither creates
    // a missing key nor tolerates one.
    void Bool(const json& obj, const char* path, const char* key, bool& out) {
        if (!obj.contains(key)) return;
        if (obj[key].is_boolean())
            out = obj[key].get<bool>();
        else
            Bad(path, key, "a boolean");
    }
    // Seconds in [min, 3600]: an hour-long countdown is no setting, and an ad that never closes.
    void Seconds(const json& obj, const char* path, const char* key, double& out, double min = 0) {
        if (!obj.contains(key)) return;
        constexpr double kMaxSeconds = 3600;
        // The type test has to precede get<double>, which throws on a string or an object. Both
        // bounds are inclusive: with min 0.1, the values 0.1 and 3600 are taken, while 0 and 3601
        // warn and keep the default. Whole numbers such as 60 pass too.
        if (obj[key].is_number() && obj[key].get<double>() >= min && obj[key].get<double>() <= kMaxSeconds)
            out = obj[key].get<double>();
        else
            Bad(path, key, "a number of seconds in " + ToInvariant(min) + ".." + ToInvariant(kMaxSeconds));
    }
    void String(const json& obj, const char* path, const char* key, std::string& out) {
        if (!obj.contains(key)) return;
        if (obj[key].is_string())
            out = obj[key].get<std::string>();
        else
            Bad(path, key, "a string");
    }
    // Returns null both for a missing section, silently, and for one of the wrong type, with a
    // warning, so the caller skips the section either way. The pointer leads into obj and is valid
    // only while that document lives.
    const json* Object(const json& obj, const char* key) {
        if (!obj.contains(key)) return nullptr;
        if (obj[key].is_object()) return &obj[key];
        Bad("", key, "an object");
        return nullptr;
    }
    void Bad(const std::string& path, const std::string& key, const std::string& want) {
        Log::Warning(_source + ": \"" + path + key + "\" must be " + want + "; the default is kept");
    }

private:
    std::string _source;
};

// Accepts exactly 32 hexadecimal digits in either case. The cast matters because isxdigit has
// undefined behaviour for a negative char.
bool IsHashedId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// Starts from a default AdSettings and overwrites only what the text gives validly, so a partial
// file is fine. Sections are independent: a bad one does not stop those after it.
AdSettings AdSettings::Parse(const std::string& text, const std::string& source) {
    AdSettings s;
    std::optional<json> parsed = TarnEngine::ParseJsonText(text, source);
    // A failed parse leaves a null json here. The root stays a local for the whole function
    // because the section pointers below point into it.
    const json root = parsed ? std::move(*parsed) : json();
    if (!parsed || !root.is_object()) {
        Log::Warning(source + ": not a JSON object; ad settings keep their defaults");
        return s;
    }
    Reader r(source);
    r.String(root, "", "appKey", s.appKey);
    if (const json* b = r.Object(root, "banner")) {
        // Both names stay empty when the key is missing or is not a string, in which case String
        // has already warned. The empty tests below then avoid a second message; an empty name in
        // the file also counts as not given.
        std::string size, position;
        r.String(*b, "banner.", "size", size);
        r.String(*b, "banner.", "position", position);
        if (!size.empty()) {
            if (auto v = ParseBannerSize(size))
                s.banner.Size = *v;
            else
                r.Bad("banner.", "size", "a banner size name (Banner, MediumRectangle, ...)");
        }
        if (!position.empty()) {
            if (auto v = ParseBannerPosition(position))
                s.banner.Position = *v;
            else
                r.Bad("banner.", "position", "a banner position name (TopCenter, BottomCenter, ...)");
        }
    }
    if (const json* p = r.Object(root, "pacing")) {
        r.Bool(*p, "pacing.", "enforce", s.enforcePacing);
        r.Seconds(*p, "pacing.", "startDelaySeconds", s.pacingStartDelay);
        r.Seconds(*p, "pacing.", "intervalSeconds", s.pacingInterval);
        r.Bool(*p, "pacing.", "noneBeforeFirstCompletedLevel", s.noneBeforeFirstCompletedLevel);
        r.Bool(*p, "pacing.", "levelAdAtNextSceneSwitch", s.levelAdAtNextSceneSwitch);
    }
    // The minimum of 1 refuses a countdown of 0, which would otherwise pass as a valid number of
    // seconds.
    if (const json* o = r.Object(root, "offer"))
        r.Seconds(*o, "offer.", "countdownSeconds", s.offerCountdown, 1);
    if (const json* p = r.Object(root, "interstitialRetry")) {
        r.Seconds(*p, "interstitialRetry.", "firstDelaySeconds", s.interstitialRetry.firstDelay, 0.1);
        r.Seconds(*p, "interstitialRetry.", "maxDelaySeconds", s.interstitialRetry.maxDelay, 0.1);
        // Keeps maxDelay at or above firstDelay, with firstDelay winning: 30 and 10 in the file
        // become 30 and 30. The check runs after both reads, so it also catches a firstDelay that
        // exceeds the default maximum when the file gives no maximum.
        if (s.interstitialRetry.maxDelay < s.interstitialRetry.firstDelay) {
            r.Bad("interstitialRetry.", "maxDelaySeconds", "at least firstDelaySeconds");
            s.interstitialRetry.maxDelay = s.interstitialRetry.firstDelay;
        }
    }
    if (const json* c = r.Object(root, "consent")) {
        r.Seconds(*c, "consent.", "timeoutSeconds", s.consentTimeout, 0.1);
        r.Bool(*c, "consent.", "required", s.consentRequired);
        std::string geo;
        r.String(*c, "consent.", "debugGeography", geo);
        // The match is case-sensitive, so "eea" is reported and the default geography stays.
        if (geo == "EEA")
            s.debugGeography = DebugGeography::EEA;
        else if (geo == "NotEEA")
            s.debugGeography = DebugGeography::NotEEA;
        else if (geo == "Disabled")
            s.debugGeography = DebugGeography::Disabled;
        else if (!geo.empty())
            r.Bad("consent.", "debugGeography", "EEA, NotEEA or Disabled");
        if (c->contains("testDeviceHashedIds")) {
            const json& ids = (*c)["testDeviceHashedIds"];
            if (!ids.is_array())
                r.Bad("consent.", "testDeviceHashedIds", "a list of strings");
            else
                for (const json& id : ids) {
                    // Entries are judged one by one: a bad one is reported and dropped, and the
                    // valid ones around it are kept.
                    if (id.is_string() && IsHashedId(id.get<std::string>()))
                        s.testDeviceHashedIds.push_back(id.get<std::string>());
                    else
                        r.Bad("consent.", "testDeviceHashedIds[]",
                              "32 hexadecimal characters (entry skipped)");
                }
        }
    }
    if (const json* n = r.Object(root, "localNetwork")) {
        auto& l = s.localNetwork;
        r.Bool(*n, "localNetwork.", "fill", l.fill);
        r.Seconds(*n, "localNetwork.", "loadSeconds", l.loadSeconds);
        // The retry delay must be at least 0.1, whereas a loadSeconds of 0 is accepted.
        r.Seconds(*n, "localNetwork.", "rewardedRetrySeconds", l.rewardedRetrySeconds, 0.1);
        r.Seconds(*n, "localNetwork.", "interstitialSeconds", l.interstitialSeconds);
        r.Seconds(*n, "localNetwork.", "interstitialCloseAfter", l.interstitialCloseAfter);
        r.Seconds(*n, "localNetwork.", "rewardedSeconds", l.rewardedSeconds);
        r.Seconds(*n, "localNetwork.", "rewardedEndCardSeconds", l.rewardedEndCardSeconds);
        r.Seconds(*n, "localNetwork.", "bannerRevenue", l.bannerRevenue);
        r.Seconds(*n, "localNetwork.", "interstitialRevenue", l.interstitialRevenue);
        r.Seconds(*n, "localNetwork.", "rewardedRevenue", l.rewardedRevenue);
    }
    return s;
}

// The path doubles as the source name, so Parse's warnings point at the file. Files that fail the
// kMaxJsonBytes limit take the same route as unreadable ones.
AdSettings AdSettings::Load(const std::string& path) {
    std::string text, error;
    if (!ReadFileLimited(path, kMaxJsonBytes, text, error)) {
        Log::Warning(path + ": " + error + "; ad settings keep their defaults");
        return AdSettings{};
    }
    return Parse(text, path);
}

AdSettings& AdSettings::Current() {
    auto& slot = Slot();
    if (!slot) {
        // The slot is filled before Apply is called with that same object, so Apply finds its own
        // instance, makes no copy and only informs the local providers.
        slot = std::make_unique<AdSettings>(Load(Application::AssetPath(kFile)));
        Apply(*slot);
    }
    return *slot;
}

void AdSettings::Apply(const AdSettings& settings) {
    auto& slot = Slot();
    // Settings edited in place through Current() can be passed back here: the address matches, the
    // object stays and references to it remain valid. Anything else is copied, so the caller's
    // object need not outlive the call.
    if (!slot || slot.get() != &settings) slot = std::make_unique<AdSettings>(settings);
    // The local providers are optional; when one is not in use, its part of the settings just
    // stays in the slot.
    if (LocalAdNetwork* net = LocalAdNetwork::CurrentLocal()) net->SetSettings(slot->localNetwork);
    if (LocalConsentProvider* consent = LocalConsentProvider::CurrentLocal()) {
        consent->SetMode(LocalConsentProvider::ParseMode(slot->consentMode));
        consent->SetConsentRequired(slot->consentRequired);
    }
}

void AdSettings::Configure(bool fill, const std::string& consentMode) {
    // Works on a copy of the current settings, so everything other than fill and the consent mode
    // keeps its value from the file.
    AdSettings s = Current();
    s.localNetwork.fill = fill;
    s.consentMode = consentMode;
    Apply(s);
}

// Only "no-fill" turns filling off; an empty or unknown word leaves it on. The first argument has
// to be a std::string, since a bare string literal would convert to bool and choose the other
// overload.
void AdSettings::Configure(const std::string& ads, const std::string& consentMode) {
    bool fill = true;
    if (ads == "no-fill")
        fill = false;
    else if (ads != "fill" && !ads.empty())
        Log::Warning("--ads '" + ads + "' is not fill or no-fill; the test network fills");
    Configure(fill, consentMode);
}

}  // namespace TarnGame::Ads

#pragma once
// The consent SDK as the game calls it: update the consent information, show the consent form
// when one is required, ask whether ads may be requested, reopen the privacy options. Every
// callback reaches the game on the main thread in a later frame than the call.
//
// One provider is current per process: the local consent dialog unless another is installed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TarnEngine {

struct ConsentError {
    int code = 0;
    std::string message;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };
const char* ToString(ConsentStatus status);

struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    // Applied by the SDK only on the listed test devices.
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

using ConsentCallback = std::function<void(std::optional<ConsentError>)>;

class ConsentProvider {
public:
    virtual ~ConsentProvider() = default;

    static ConsentProvider& Current();
    // Replaces the current provider; null goes back to a fresh local consent dialog.
    static void Use(std::unique_ptr<ConsentProvider> provider);

    virtual void RequestInfoUpdate(const ConsentRequest& request, ConsentCallback done) = 0;
    // Shows the form when consent is required and not yet given; done follows its dismissal,
    // or comes at once (in a later frame) when no form is needed.
    virtual void LoadAndShowFormIfRequired(ConsentCallback done) = 0;
    virtual void ShowPrivacyOptionsForm(ConsentCallback done) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus Status() const = 0;
    // Whether the player allowed personalised ads (false until an answer says so).
    virtual bool PersonalisedAdsAllowed() const = 0;
    // A form waiting for the player: the game does not count that time against the SDK.
    virtual bool IsFormVisible() const = 0;
};

}  // namespace TarnEngine

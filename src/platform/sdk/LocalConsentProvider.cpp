/*
 * Decides whether ads may be requested and personalised, from a stored choice, a forced mode or a
 * dialog. RequestInfoUpdate sets the status, and LoadAndShowFormIfRequired acts when that status
 * is Required, so the update has to come first. A forced answer and a dialog answer both end in
 * Choose, which stores the choice, sets the status to Obtained and releases the waiting callback.
 * Results go back through SdkDispatcher, not from inside the call.
 */
#include "platform/sdk/LocalConsentProvider.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/LocalConsentDialog.h"
#include "platform/sdk/SdkDispatcher.h"

namespace TarnEngine {

namespace {
constexpr int kUnavailable = 2;
constexpr int kFormUnavailable = 3;
constexpr int kNoPrivacyForm = 4;

// A function-local static is built on first use, so the slot is ready even if another static
// initialiser asks for the provider.
std::unique_ptr<ConsentProvider>& Slot() {
    static std::unique_ptr<ConsentProvider> provider;
    return provider;
}

// An empty callback is accepted and ignored. Others are posted, so a caller can finish its own
// work before the reply arrives.
void Reply(ConsentCallback done, std::optional<ConsentError> error) {
    if (!done) return;
    SdkDispatcher::Post([done = std::move(done), error] { done(error); });
}
}  // namespace

ConsentProvider& ConsentProvider::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<LocalConsentProvider>();
    return *slot;
}

// Replacing the provider destroys the old one, so references from an earlier Current call must not
// be kept across this.
void ConsentProvider::Use(std::unique_ptr<ConsentProvider> provider) {
    Slot() = provider ? std::move(provider) : std::make_unique<LocalConsentProvider>();
}

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "UNKNOWN";
        case ConsentStatus::Required:
            return "REQUIRED";
        case ConsentStatus::NotRequired:
            return "NOT_REQUIRED";
        case ConsentStatus::Obtained:
            return "OBTAINED";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "?";
}

LocalConsentProvider* LocalConsentProvider::CurrentLocal() {
    return dynamic_cast<LocalConsentProvider*>(&ConsentProvider::Current());
}

// The match is exact and case-sensitive: "Accept" is not recognised, so it warns and gives Ask.
LocalConsentProvider::Mode LocalConsentProvider::ParseMode(const std::string& text) {
    if (text.empty() || text == "ask") return Mode::Ask;
    if (text == "accept") return Mode::Accept;
    if (text == "decline") return Mode::Decline;
    if (text == "unavailable") return Mode::Unavailable;
    Log::Warning("Consent mode '" + text +
                 "' is not one of accept, decline, unavailable; the player is asked");
    return Mode::Ask;
}

std::optional<LocalConsentProvider::Answer> LocalConsentProvider::StoredAnswer() {
    const std::string stored = PlayerPrefs::GetString(kChoiceKey, "");
    if (stored.empty()) return std::nullopt;
    if (stored == "accepted") return Answer::Accepted;
    if (stored == "declined") return Answer::Declined;
    Log::Warning(std::string("Preference ") + kChoiceKey + " holds '" + stored +
                 "', not accepted or declined; consent is asked again");
    return std::nullopt;
}

void LocalConsentProvider::RequestInfoUpdate(const ConsentRequest&, ConsentCallback done) {
    // Read again on each update, so a choice changed in the preferences since the last one is
    // picked up.
    _stored = StoredAnswer();
    const bool stored = _stored.has_value();
    if (_mode == Mode::Unavailable) {
        _updated = false;
        // Like the real SDK offline: a choice from an earlier session still counts.
        _status = stored ? ConsentStatus::Obtained : ConsentStatus::Unknown;
        Reply(std::move(done),
              ConsentError{kUnavailable,
                           "Consent information unavailable: the consent service cannot be reached"});
        return;
    }
    _updated = true;
    // With consent required and "declined" stored, Ask gives Obtained and no form follows. Accept
    // gives Required instead, so the next form request overwrites the stored choice with
    // "accepted".
    if (!_required)
        _status = ConsentStatus::NotRequired;
    else if (stored && _mode == Mode::Ask)
        _status = ConsentStatus::Obtained;
    else
        _status = ConsentStatus::Required;  // a forced mode answers again over a stored choice
    Reply(std::move(done), std::nullopt);
}

void LocalConsentProvider::LoadAndShowFormIfRequired(ConsentCallback done) {
    // No form needed counts as success, and so does the Unknown status before an update.
    if (_status != ConsentStatus::Required) {
        Reply(std::move(done), std::nullopt);
        return;
    }
    switch (_mode) {
        case Mode::Accept:
            Choose(Answer::Accepted);
            Reply(std::move(done), std::nullopt);
            return;
        case Mode::Decline:
            Choose(Answer::Declined);
            Reply(std::move(done), std::nullopt);
            return;
        // Reached when the mode changes to Unavailable after an update has left the status at
        // Required.
        case Mode::Unavailable:
            Reply(std::move(done), ConsentError{kFormUnavailable, "Consent form unavailable"});
            return;
        case Mode::Ask:
            ShowDialog(std::move(done));
            return;
    }
}

void LocalConsentProvider::ShowPrivacyOptionsForm(ConsentCallback done) {
    if (!_updated || _status == ConsentStatus::NotRequired) {
        Reply(std::move(done), ConsentError{kNoPrivacyForm, "Privacy options form is not required"});
        return;
    }
    // Reopens the question over an earlier answer: without Required, the call below would return
    // at once. CanRequestAds is false until Choose sets Obtained again.
    _status = ConsentStatus::Required;
    LoadAndShowFormIfRequired(std::move(done));
}

void LocalConsentProvider::ShowDialog(ConsentCallback done) {
    if (_dialog) {  // already asking: the newer caller gets the answer
        _pending = std::move(done);
        return;
    }
    if (!Runtime::Exists()) {
        Reply(std::move(done), ConsentError{kFormUnavailable, "Consent form unavailable: no runtime"});
        return;
    }
    // Kept until Choose takes it; the dialog's own callback carries just the yes or no.
    _pending = std::move(done);
    _dialog = LocalConsentDialog::Create();
    _dialog->onAnswer = [this](bool accepted) { Choose(accepted ? Answer::Accepted : Answer::Declined); };
}

void LocalConsentProvider::Choose(Answer answer) {
    const bool accepted = answer == Answer::Accepted;
    if (!PlayerPrefs::SetString(kChoiceKey, accepted ? "accepted" : "declined"))
        Log::Warning("Consent answer could not be stored; it holds for this run only");
    // Kept in memory as well, so PersonalisedAdsAllowed gives the right answer even if the write
    // failed.
    _stored = answer;
    _status = ConsentStatus::Obtained;
    Log::Info(std::string("Local consent: personalised ads ") + (accepted ? "accepted" : "declined"));
    if (_dialog) {  // answered by the bot or a forced mode while the dialog was up
        LocalConsentDialog* dialog = _dialog.Get();
        // The reference and the dialog's callback are cleared before Dismiss, so closing the
        // dialog cannot lead back here with a second answer.
        _dialog.Reset();
        dialog->onAnswer = nullptr;
        dialog->Dismiss();
    }
    // Empty when a forced mode answered with no dialog open; Reply then does nothing and
    // LoadAndShowFormIfRequired answers its own caller.
    auto pending = std::move(_pending);
    _pending = nullptr;
    Reply(std::move(pending), std::nullopt);
}

bool LocalConsentProvider::CanRequestAds() const {
    return _status == ConsentStatus::Obtained || _status == ConsentStatus::NotRequired;
}

bool LocalConsentProvider::PersonalisedAdsAllowed() const {
    if (_status == ConsentStatus::NotRequired) return true;
    if (_status != ConsentStatus::Obtained) return false;
    // Falls back to the preferences when this object holds no answer. An empty optional compares
    // unequal to Accepted, so a missing answer means no.
    auto answer = _stored ? _stored : StoredAnswer();
    return answer == Answer::Accepted;
}

bool LocalConsentProvider::IsFormVisible() const {
    return static_cast<bool>(_dialog);
}

}  // namespace TarnEngine

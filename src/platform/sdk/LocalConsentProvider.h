#pragma once
// The local consent provider: asks once with an Accept / Decline dialog and remembers the
// answer in the preference store, or answers by itself when a mode is forced (the command
// line's --consent). "Unavailable" makes every information update fail, as when offline.
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/sdk/ConsentProvider.h"

namespace TarnEngine {

class LocalConsentDialog;

class LocalConsentProvider : public ConsentProvider {
public:
    enum class Mode { Ask, Accept, Decline, Unavailable };
    enum class Answer { Accepted, Declined };

    // Preference key of the remembered answer ("accepted" / "declined").
    static constexpr const char* kChoiceKey = "LocalConsent.Choice";

    // "", "ask", "accept", "decline", "unavailable"; anything else logs a warning and asks.
    static Mode ParseMode(const std::string& text);
    static LocalConsentProvider* CurrentLocal();

    Mode mode() const { return _mode; }
    void SetMode(Mode mode) { _mode = mode; }
    // false: the player is outside a region that requires consent (no form).
    void SetConsentRequired(bool required) { _required = required; }

    void RequestInfoUpdate(const ConsentRequest& request, ConsentCallback done) override;
    void LoadAndShowFormIfRequired(ConsentCallback done) override;
    void ShowPrivacyOptionsForm(ConsentCallback done) override;
    bool CanRequestAds() const override;
    ConsentStatus Status() const override { return _status; }
    bool PersonalisedAdsAllowed() const override;
    bool IsFormVisible() const override;

    // The stored answer, if a valid one is stored.
    static std::optional<Answer> StoredAnswer();
    // The dialog's buttons (and the bot) answer through here.
    void Choose(Answer answer);
    LocalConsentDialog* Dialog() const { return _dialog.Get(); }

private:
    void ShowDialog(ConsentCallback done);

    Mode _mode = Mode::Ask;
    bool _required = true;
    bool _updated = false;  // an information update succeeded in this run
    ConsentStatus _status = ConsentStatus::Unknown;
    Ref<LocalConsentDialog> _dialog;
    ConsentCallback _pending;       // waits for the dialog's answer
    std::optional<Answer> _stored;  // the answer of this run, or the remembered one
};

}  // namespace TarnEngine

/*
 * Connects the Button on the same object to the consent service's privacy form, from Awake until
 * OnDestroy removes the listener.
 */
#include "ads/GdprButton.h"

#include "ads/ConsentService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace TarnGame::Ads {

using namespace TarnEngine;

void GdprButton::Awake() {
    _gdprService = ConsentService::Instance();
    _privacyButton = gameObject()->GetComponent<Button>();
    if (!_privacyButton) {
        Log::Warning("GdprButton on '" + gameObject()->name + "' has no Button on its object");
        return;
    }
    _listener = _privacyButton->onClick.AddListener([this] {
        // Looks again at click time, because the service may not have existed yet when Awake ran.
        if (!_gdprService) _gdprService = ConsentService::Instance();
        if (_gdprService)
            _gdprService->ShowPrivacyOptionsForm();
        else
            Log::Warning("Privacy options: there is no ConsentService");
    });
}

void GdprButton::OnDestroy() {
    // The listener captures this, so it must not outlive the component; a zero id means none was
    // added.
    if (_privacyButton && _listener) _privacyButton->onClick.RemoveListener(_listener);
}

}  // namespace TarnGame::Ads

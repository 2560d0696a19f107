/*
 * Shows the popup on a failed check and hides it on a good one; both handlers capture this, so
 * OnDestroy must drop them before the object goes.
 */
#include "flow/RetryConnectionPopup.h"

#include "flow/InternetConnection.h"

namespace TarnGame::Menu {

void RetryConnectionPopup::Start() {
    _onNo = GameInitializerUIEvents::OnNoConnection.Subscribe([this] { EnablePopUp(); });
    _onHas = GameInitializerUIEvents::OnHasConnection.Subscribe([this] { DisablePopUp(); });
    DisablePopUp();
}

void RetryConnectionPopup::OnDestroy() {
    GameInitializerUIEvents::OnNoConnection.Unsubscribe(_onNo);
    GameInitializerUIEvents::OnHasConnection.Unsubscribe(_onHas);
    _onNo = _onHas = 0;
}

}  // namespace TarnGame::Menu

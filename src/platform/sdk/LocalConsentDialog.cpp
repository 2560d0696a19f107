/*
 * Builds a modal yes/no panel and hands the choice to onAnswer. Create puts the component on a
 * full-size child of a new root and builds the visuals; the caller sets onAnswer afterwards. Both
 * buttons end in Answer, which closes the dialog before it runs the callback.
 */
#include "platform/sdk/LocalConsentDialog.h"

#include "platform/core/Runtime.h"
#include "platform/sdk/LocalSdkUi.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace TarnEngine {

LocalConsentDialog* LocalConsentDialog::Create() {
    GameObject* root = LocalSdkUi::Root(kRootName, kSortingOrder);
    auto* dialog = LocalSdkUi::Fill(root, "Dialog")->gameObject()->AddComponent<LocalConsentDialog>();
    dialog->BuildVisuals();
    return dialog;
}

void LocalConsentDialog::Accept() {
    Answer(true);
}
void LocalConsentDialog::Decline() {
    Answer(false);
}

void LocalConsentDialog::Answer(bool accepted) {
    if (_answered) return;
    _answered = true;
    // The callback moves to a local and the member is cleared, so it can run last, after Dismiss,
    // even if it changes onAnswer itself.
    auto cb = std::move(onAnswer);
    onAnswer = nullptr;
    Dismiss();
    if (cb) cb(accepted);
}

void LocalConsentDialog::Dismiss() {
    // The dialog goes with its own root; shown inside another screen (a gallery), only itself.
    GameObject* target = gameObject();
    if (Transform* parent = target->transform.parent(); parent && parent->gameObject()->name == kRootName)
        target = parent->gameObject();
    // The answer callback may call Dismiss again; this check prevents a second Destroy.
    if (!target->IsDestroyPending()) Destroy(target);
}

void LocalConsentDialog::BuildVisuals() {
    GameObject* go = gameObject();
    // A dimmed screen that takes every touch: the game waits for the answer.
    LocalSdkUi::Panel(go->GetComponent<RectTransform>(), Color(0, 0, 0, 0.7f));
    RectTransform* panel = LocalSdkUi::Element(go, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 620});
    LocalSdkUi::Panel(panel, Color(0.97f, 0.97f, 0.97f, 1));
    Text* title = LocalSdkUi::Label(
        LocalSdkUi::Element(panel->gameObject(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -80}, {1000, 90}), kTitle,
        60, true);
    title->color = Color(0.1f, 0.1f, 0.1f, 1);
    Text* message = LocalSdkUi::Label(
        LocalSdkUi::Element(panel->gameObject(), "Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {980, 220}),
        kMessage, 40);
    message->color = Color(0.2f, 0.2f, 0.2f, 1);
    // Placed from the dialog's centre, which is also the panel's: 120 high at y -200 spans -260 to
    // -140, above the panel's bottom edge at -310.
    LocalSdkUi::MakeButton(go, "Accept", "Accept", {0.5f, 0.5f}, {220, -200}, {380, 120},
                           [this] { Accept(); });
    LocalSdkUi::MakeButton(go, "Decline", "Decline", {0.5f, 0.5f}, {-220, -200}, {380, 120},
                           [this] { Decline(); });
}

}  // namespace TarnEngine

#pragma once
// The local consent dialog: a modal panel asking whether ads may be personalised, with an
// Accept and a Decline button. Found by path "LocalConsent/Dialog" (buttons "Accept", "Decline").
#include <functional>

#include "platform/core/Component.h"

namespace TarnEngine {

class LocalConsentDialog : public Component {
public:
    static constexpr const char* kRootName = "LocalConsent";
    static constexpr int kSortingOrder = 1100;  // over the test ads too
    static constexpr const char* kTitle = "Your privacy";
    static constexpr const char* kMessage =
        "We and our ad partners use data to show you ads. Allow personalised ads?";

    static LocalConsentDialog* Create();

    // The buttons call these; each answers once, then the dialog goes away.
    void Accept();
    void Decline();

    // Takes the dialog away without an answer.
    void Dismiss();

    std::function<void(bool accepted)> onAnswer;

private:
    void BuildVisuals();
    void Answer(bool accepted);
    bool _answered = false;
};

}  // namespace TarnEngine

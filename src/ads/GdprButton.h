#pragma once
// The menu button that reopens the consent SDK's privacy options form.
#include "platform/core/Component.h"

namespace TarnEngine {
class Button;
}

namespace TarnGame::Ads {

class ConsentService;

class GdprButton : public TarnEngine::ComponentT<GdprButton> {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    TarnEngine::Ref<ConsentService> _gdprService;
    TarnEngine::Ref<TarnEngine::Button> _privacyButton;
    unsigned long long _listener = 0;
};

}  // namespace TarnGame::Ads

#pragma once
// Tells the player once per session, on top of whatever scene is open, that progress made now
// cannot be saved (full or read-only disk, unusable data directory). The game plays on from
// memory either way; the store's log line says the same for support. Lives on an object that
// survives scene loads; builds its own canvas the first time it is needed.
#include <string>

#include "platform/core/Component.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame {

class SaveNotice : public TarnEngine::Component {
public:
    static constexpr int kSortingOrder = 950;  // above pop-ups and the transition fade (900)
    float showSeconds = 12;                    // unscaled seconds on screen unless closed first

    void Update() override;
    bool IsShown() const { return _panel != nullptr; }
    const std::string& ShownReason() const { return _reason; }
    void Close();

private:
    void Show(const std::string& why);

    bool _told = false;  // once per session, even after it is closed
    double _shownAt = 0;
    std::string _reason;
    TarnEngine::GameObject* _canvas = nullptr;
    TarnEngine::GameObject* _panel = nullptr;
};

}  // namespace TarnGame

#pragma once
// The players-online counter of the city's online variant: a start value drawn in
// [_minimumOnline, _maximumOnline], then, when _randomizeSometimes, every
// _randomizationInterval real seconds the value moves by a step in [_minimumStep,
// _maximumStep] up or down. A draw that leaves the range is redrawn, at most MaxRedraws times;
// then the value is clamped into the range (a range narrower than the smallest step has no
// valid draw from some values).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class Text;
}

namespace TarnGame::Game {

class OnlineRandomizer : public TarnEngine::ComponentT<OnlineRandomizer> {
public:
    static constexpr int MaxRedraws = 16;
    int _minimumOnline = 100, _maximumOnline = 200;
    int _minimumStep = 5, _maximumStep = 10;
    std::string _onlineTemplate = "{0} ONLINE";
    TarnEngine::Ref<TarnEngine::Text> _onlineText;
    bool _randomizeSometimes = true;
    float _randomizationInterval = 3;  // real seconds
    bool _active = true;
    int currentOnline() const { return _currentOnline; }

    void Seed(std::uint32_t seed) { _rng.Seed(seed); }
    void Start() override;
    // One step of the walk (public for tests).
    void Redraw();

private:
    TarnEngine::Routine Walk();
    void Show();
    TarnEngine::Rng _rng{20240};
    int _currentOnline = 0;
};

}  // namespace TarnGame::Game

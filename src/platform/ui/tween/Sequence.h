#pragma once
// A timeline of nested tweens, intervals and callbacks, played as one tween (its own delay,
// loops, pause, restart and kill). Nested tweens belong to the sequence from the moment they
// are added: they no longer play on their own, and each reads its start value when the
// sequence first reaches it, so "scale to 1.2, then back to 1" chains as written.
// A callback fires whenever the timeline passes its time, either way (yoyo loops too).
#include <vector>

#include "platform/ui/tween/Tween.h"

namespace TarnEngine {

class Sequence : public Tween {
public:
    static SequencePtr Create();

    SequencePtr Append(TweenPtr tween);  // after everything so far
    SequencePtr Join(TweenPtr tween);    // alongside the last appended one
    SequencePtr Insert(float atSeconds, TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(Callback cb);
    SequencePtr InsertCallback(float atSeconds, Callback cb);

    int ItemCount() const { return static_cast<int>(_items.size()); }
    bool TargetAlive() const override;
    bool HasTarget(const void* target) const override;

protected:
    Sequence() : Tween(0) {}
    void Apply(float localTime, int loop, bool jump) override;

private:
    struct Item {
        float start = 0;
        float span = 0;
        TweenPtr tween;
        Callback callback;
        float lastLocal = -1;
    };
    bool Adopt(const TweenPtr& tween);
    void AddItem(Item item);
    void AddTween(float at, TweenPtr tween);
    SequencePtr SelfSequence();

    std::vector<Item> _items;  // sorted by start time, stable
    float _lastTime = -1;      // timeline time last shown; -1 before the first
    float _lastAppendStart = 0;
};

}  // namespace TarnEngine

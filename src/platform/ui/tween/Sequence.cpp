/*
 * Plays child tweens and callbacks along one timeline. The building methods adopt a tween, give it
 * a start time and keep the items sorted, while the total duration grows to fit. Apply then moves
 * the children to a given local time, forwards or backwards, and uses the last time shown to
 * decide which callbacks were crossed.
 */
#include "platform/ui/tween/Sequence.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/tween/TweenSystem.h"

namespace TarnEngine {

SequencePtr Sequence::Create() {
    auto s = std::shared_ptr<Sequence>(new Sequence());
    TweenSystem::Register(s);
    return s;
}

SequencePtr Sequence::SelfSequence() {
    return std::static_pointer_cast<Sequence>(Self());
}

// Takes a tween into this sequence, or logs and returns false with nothing changed. An endless
// tween is cut to one loop, since its span must be finite for later items to be placed after it.
bool Sequence::Adopt(const TweenPtr& tween) {
    if (!tween || !tween->IsActive()) {
        Log::Error("Sequence: a null or killed tween cannot be added");
        return false;
    }
    if (tween->_inSequence || tween.get() == this) {
        Log::Error("Sequence: the tween already belongs to a sequence");
        return false;
    }
    if (tween->_loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop forever; it plays once");
        tween->_loops = 1;
    }
    tween->_inSequence = true;
    tween->_playing = true;
    return true;
}

void Sequence::AddItem(Item item) {
    // upper_bound puts a new item after those with the same start, so simultaneous items run in
    // the order they were added.
    auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                               [](float s, const Item& i) { return s < i.start; });
    _duration = std::max(_duration, item.start + item.span);
    _items.insert(at, std::move(item));
}

void Sequence::AddTween(float at, TweenPtr tween) {
    Item item;
    item.start = std::max(0.0f, at);
    // The delay is part of the span: a start of 1, a delay of 0.5 and a Duration(true) of 2 need a
    // sequence of at least 3.5.
    item.span = tween->Delay() + tween->Duration(true);
    item.tween = std::move(tween);
    AddItem(std::move(item));
}

SequencePtr Sequence::Append(TweenPtr tween) {
    if (Adopt(tween)) {
        // Remembered for Join. After appending tweens of 1 and 2 seconds to an empty sequence, a
        // joined tween starts at 1, beside the second.
        _lastAppendStart = _duration;
        AddTween(_duration, std::move(tween));
    }
    return SelfSequence();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    if (Adopt(tween)) AddTween(_lastAppendStart, std::move(tween));
    return SelfSequence();
}

SequencePtr Sequence::Insert(float atSeconds, TweenPtr tween) {
    if (Adopt(tween)) AddTween(atSeconds, std::move(tween));
    return SelfSequence();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    // Moves the end but not _lastAppendStart, so a following Join still lines up with the last
    // appended tween.
    if (seconds > 0) _duration += seconds;
    return SelfSequence();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    if (seconds <= 0) return SelfSequence();
    for (auto& i : _items) i.start += seconds;
    _duration += seconds;
    _lastAppendStart += seconds;
    return SelfSequence();
}

SequencePtr Sequence::AppendCallback(Callback cb) {
    return InsertCallback(_duration, std::move(cb));
}

SequencePtr Sequence::InsertCallback(float atSeconds, Callback cb) {
    Item item;
    item.start = std::max(0.0f, atSeconds);
    item.callback = std::move(cb);
    AddItem(std::move(item));
    return SelfSequence();
}

// One child with a dead target makes the whole sequence count as dead.
bool Sequence::TargetAlive() const {
    if (!Tween::TargetAlive()) return false;
    for (auto& i : _items)
        if (i.tween && !i.tween->TargetAlive()) return false;
    return true;
}

bool Sequence::HasTarget(const void* target) const {
    if (Tween::HasTarget(target)) return true;
    for (auto& i : _items)
        if (i.tween && i.tween->HasTarget(target)) return true;
    return false;
}

void Sequence::Apply(float localTime, int, bool jump) {
    if (jump) {
        // Back to the start: rewind the reached tweens, latest first, so the earliest one's
        // start value is what remains shown.
        for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
            if (it->tween && it->tween->Started()) {
                it->tween->SetNestedPosition(0);
                it->lastLocal = 0;
            }
        }
        // Lies before every start time, so callbacks at 0 fire again.
        _lastTime = -1;
    }
    const float from = _lastTime, to = localTime;
    auto show = [&](Item& item) {
        Tween& t = *item.tween;
        float rel = to - item.start - t.Delay();
        if (rel < 0 && !t.Started()) return;
        // A step that leaps past the end still leaves the tween on its final value.
        float local = std::clamp(rel, 0.0f, t.Duration(true));
        if (local == item.lastLocal && t.Started()) return;
        item.lastLocal = local;
        t.SetNestedPosition(local);
    };
    if (to >= from) {
        for (size_t i = 0; i < _items.size() && IsActive(); ++i) {
            Item& item = _items[i];
            if (item.tween) {
                // Callbacks fire for starts after from, up to and including to. Steps 0.9, 1.0,
                // 1.1 run one at 1.0 once.
                show(item);
            } else if (from < item.start && item.start <= to && item.callback) {
                item.callback();
            }
        }
    } else {
        // Going back, items run latest first and a callback fires when reached or passed.
        // IsActive() is tested each time because a callback may kill the sequence.
        for (size_t i = _items.size(); i-- > 0 && IsActive();) {
            Item& item = _items[i];
            if (item.tween) {
                if (item.tween->Started()) show(item);
            } else if (to <= item.start && item.start < from && item.callback) {
                item.callback();
            }
        }
    }
    _lastTime = to;
}

}  // namespace TarnEngine

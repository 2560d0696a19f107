/*
 * Draws a wheel piece from cumulative thresholds and tweens the wheel round to it. The constructor
 * fixes the angle per piece and keeps two lists: wheel order for turning, ascending Weight for
 * drawing. The caller passes the drawn index to WheelRotate, which takes its angle from EndAngle
 * and hands the piece to the callback when the turn ends.
 */
#include "rewards/SpinRotation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

std::string DescribePiece(const WheelPiece& p) {
    switch (p.RewardType) {
        case Rewards::Bucks:
            return std::to_string(p.RewardQuantity) + " dollars";
        case Rewards::Gems:
            return std::to_string(p.RewardQuantity) + " coins";
        case Rewards::Car:
            return "car";
        case Rewards::None:
            break;
    }
    return "nothing";
}

std::string PieceLabel(const WheelPiece& p) {
    switch (p.RewardType) {
        case Rewards::Bucks:
            return "$" + std::to_string(p.RewardQuantity);
        case Rewards::Gems:
            return std::to_string(p.RewardQuantity) + " C";
        case Rewards::Car:
            return "CAR";
        case Rewards::None:
            break;
    }
    return "0";
}

// Members initialise in declaration order, so _anglePerPiece reads pieces.size() before the vector
// is moved into _wheelPieces; swapping those two fields in the class would break it. An empty list
// gives angle 0 instead of a division by zero.
SpinRotation::SpinRotation(GameObject* wheelCircle, float spinDuration, std::vector<WheelPiece> pieces)
    : _wheelCircle(wheelCircle),
      _spinDuration(spinDuration),
      _anglePerPiece(pieces.empty() ? 0.0f : 360.0f / static_cast<float>(pieces.size())),
      _wheelPieces(std::move(pieces)) {
    _orderedWheelPieces = _wheelPieces;
    std::stable_sort(_orderedWheelPieces.begin(), _orderedWheelPieces.end(),
                     [](const WheelPiece& a, const WheelPiece& b) { return a.Weight < b.Weight; });
}

// With thresholds 0.2, 0.5 and 1.0, r = 0.3 skips the first and returns the second piece's Index;
// r = 0.2 still takes the first, as the test is >=. Of equal thresholds only the earliest in the
// list can be drawn.
int SpinRotation::GetRandomPieceIndex(const std::vector<WheelPiece>& pieces, float r) {
    std::vector<WheelPiece> ordered = pieces;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const WheelPiece& a, const WheelPiece& b) { return a.Weight < b.Weight; });
    for (const WheelPiece& p : ordered)
        if (p.Weight >= r) return p.Index;
    return 0;
}

// Walks the list sorted once in the constructor, so a draw copies and sorts nothing.
int SpinRotation::GetRandomPieceIndex() const {
    // Uniform in [0, 1] with both ends: value() is [0, 1), so 1 is drawn as often as any float.
    const float r = std::min(1.0f, Random::value() * (1.0f + 1.0f / 16777216.0f));
    for (const WheelPiece& p : _orderedWheelPieces)
        if (p.Weight >= r) return p.Index;
    return 0;
}

// Angles count from the first piece's Index. With 8 pieces from Index 0, target 3 gives 3 * 45 - 4
// * 360 = -1305 degrees.
float SpinRotation::EndAngle(int target) const {
    const int first = _wheelPieces.empty() ? 0 : _wheelPieces.front().Index;
    const float angle = _anglePerPiece * static_cast<float>(std::abs(target - first));
    return angle - FullSpinsBeforeReachingTarget * 360.0f;
}

bool SpinRotation::Spinning() const {
    return _tween && _tween->IsActive();
}

void SpinRotation::WheelRotate(int target, std::function<void(const WheelPiece&)> finished) {
    GameObject* go = _wheelCircle.Get();
    if (!go || _wheelPieces.empty()) return;
    Transform* wheel = &go->transform;
    target = std::clamp(target, 0, static_cast<int>(_wheelPieces.size()) - 1);
    // Every turn starts from the rest position, so the landing angle is exact.
    wheel->SetLocalEulerAngles({0, 0, 0});
    const float end = EndAngle(target);
    // A copy, so the callback needs neither this object nor its list when the turn ends.
    const WheelPiece piece = _wheelPieces[static_cast<size_t>(target)];
    Ref<GameObject> ref(go);
    _tween = Tweens::LocalRotateTo(wheel, {0, 0, end}, OneFullSpinDuration, RotateMode::FastBeyond360);
    _tween->SetEase(Ease::OutCubic)->OnComplete([ref, end, piece, finished] {
        // Rest on the landed piece (the same picture, the angle folded into 0..360).
        if (GameObject* w = ref.Get())
            w->transform.SetLocalEulerAngles({0, 0, std::fmod(end + 3600.0f, 360.0f)});
        // Outside the wheel check: the caller hears of the landing even if the wheel object has
        // gone meanwhile.
        if (finished) finished(piece);
    });
}

}  // namespace TarnGame::Menu

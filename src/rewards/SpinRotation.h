#pragma once
// Picking and turning of the spin wheel. The pick walks the pieces by ascending Weight (ties
// keep wheel order) and takes the first whose Weight is at least r, r uniform in [0, 1]; with
// none, piece 0. The turn runs 7 seconds over four full turns backwards and lands with piece
// `target` under the pointer: the art places piece i where a rotation of i * 360 / n about z
// brings it to the top.
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/tween/Tween.h"
#include "rewards/WheelPiece.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Menu {

class SpinRotation {
public:
    static constexpr float OneFullSpinDuration = 7;  // seconds of the whole turn
    static constexpr int FullSpinsBeforeReachingTarget = 4;

    SpinRotation(TarnEngine::GameObject* wheelCircle, float spinDuration, std::vector<WheelPiece> pieces);

    // The piece index for a draw r in [0, 1]; 0 when no piece qualifies.
    static int GetRandomPieceIndex(const std::vector<WheelPiece>& pieces, float r);
    int GetRandomPieceIndex() const;
    // The wheel's end angle (degrees about z) for landing on `target`.
    float EndAngle(int target) const;
    // Turns the wheel to `target` and calls finished with that piece when the turn is over.
    void WheelRotate(int target, std::function<void(const WheelPiece&)> finished);
    bool Spinning() const;
    float AnglePerPiece() const { return _anglePerPiece; }
    const std::vector<WheelPiece>& Pieces() const { return _wheelPieces; }

private:
    TarnEngine::Ref<TarnEngine::GameObject> _wheelCircle;
    [[maybe_unused]] float _spinDuration;  // authored, kept: the turn always takes OneFullSpinDuration
    float _anglePerPiece;
    std::vector<WheelPiece> _wheelPieces;
    std::vector<WheelPiece> _orderedWheelPieces;
    TarnEngine::TweenPtr _tween;
};

}  // namespace TarnGame::Menu

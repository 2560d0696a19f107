/*
 * Bobs an object on a sine wave around the position it had in Start, turning it a little each
 * frame.
 */
#include "ads/ArrowPointer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace TarnGame::Ads {
using namespace TarnEngine;

void ArrowPointer::Start() {
    StartPos = transform()->position();
}

void ArrowPointer::Update() {
    t += Time::deltaTime();
    Offset = Amp * std::sin(t * Freq);
    Transform* tr = transform();
    // Offsetting from StartPos, not the current position, keeps the bob from accumulating.
    tr->SetPosition(StartPos + Vec3(0, Offset, 0));
    tr->SetLocalRotation(tr->localRotation() * Quaternion::Euler(0, 0.5f, 0));
}

}  // namespace TarnGame::Ads

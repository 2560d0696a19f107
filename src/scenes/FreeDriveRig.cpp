#include "scenes/FreeDriveRig.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "vehicle/legacy/VehicleController2017.h"

namespace TarnGame::Scenes {

using namespace TarnEngine;

namespace {
struct View {
    float back, up, lookUp;  // metres behind, above, and the aim point's height over the car
};
constexpr View Views[FreeDriveCamera::ViewCount] = {{7, 2.6f, 1.1f}, {13, 5, 1.2f}, {6, 22, 0}};

VehicleController2017* FirstCar(Ref<VehicleController2017>& cached) {
    if (!cached) cached = Runtime::Get().FindObjectOfType<VehicleController2017>();
    return cached.Get();
}
}  // namespace

void FreeDriveCamera::LateUpdate() {
    VehicleController2017* car = FirstCar(_target);
    if (!car) return;
    const Transform* t = car->transform();
    const View& v = Views[view % ViewCount];
    // Behind the car along its heading on the ground, so a roll or a jump does not swing the view.
    Vec3 fwd = t->forward();
    fwd.y = 0;
    fwd = glm::length(fwd) > 0.01f ? glm::normalize(fwd) : Vec3(0, 0, 1);
    const Vec3 wanted = t->position() - fwd * v.back + Vec3(0, v.up, 0);
    const Vec3 aim = t->position() + Vec3(0, v.lookUp, 0);
    const float dt = Time::deltaTime();
    Transform& me = *transform();
    const Vec3 pos = _placed ? Vector3::Lerp(me.position(), wanted, dt * damping) : wanted;
    const Quat look = Quaternion::LookRotation(aim - pos, Vec3(0, 1, 0));
    me.SetPosition(pos);
    me.SetRotation(_placed ? Quaternion::Slerp(me.rotation(), look, dt * rotationDamping) : look);
    _placed = true;
}

void FreeDriveReadout::Update() {
    VehicleController2017* car = FirstCar(_car);
    Text* text = label.Get();
    if (!car || !text) return;
    const bool backing = car->reversing && car->CurrentSpeed() > 1;
    const std::string gear = backing ? "R" : std::to_string(car->currentGear + 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%3.0f km/h   gear %s", static_cast<double>(car->CurrentSpeed()),
                  gear.c_str());
    text->text = buf;
}

}  // namespace TarnGame::Scenes

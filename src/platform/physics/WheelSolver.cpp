#include "platform/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace TarnEngine {
namespace {

// Inverse effective mass of the body at arm (from the COM) along unit direction d.
float InvMassAt(const btRigidBody& b, const Vec3& arm, const Vec3& d) {
    btVector3 ra = ToBullet(arm).cross(ToBullet(d));
    return b.getInvMass() + ra.dot(b.getInvInertiaTensorWorld() * ra);
}

Vec3 OnPlane(const Vec3& v, const Vec3& n) {
    Vec3 p = v - n * glm::dot(v, n);
    float len = glm::length(p);
    return len > 1e-6f ? p / len : v;
}

// What one step keeps per wheel. The contact frame, the lever arm and the effective masses
// depend only on the poses, which stay put while the sub-steps change velocities, so they are
// computed once per step.
struct Contact {
    Vec3 up, arm, fwd, right;
    float invMassUp = 0, invMassFwd = 0, invMassRight = 0;  // 1/kg along each direction
    float load = 0;                                         // N, of the current sub-step
    Vec3 push{0};                                           // N·s, of the current sub-step
};

// Scratch reused from step to step (the solver runs on the physics thread and never re-enters):
// no allocation per body-step.
// A wheel's anchor and rotation, read once per step (nothing moves them before the Bullet
// step), and its suspension ray.
struct Pose {
    Vec3 anchor, up;
    Quat rotation;
    Vec3 rayEnd;
};

struct Scratch {
    std::vector<WheelCollider*> wheels;
    std::vector<Pose> pose;
    std::vector<Contact> contact;
    std::vector<double> x, z;
    std::vector<float> sprung;  // kg per wheel
};
Scratch& ScratchSpace() {
    static thread_local Scratch s;
    return s;
}

// Weight each wheel carries so the body is balanced on them at rest: the least-squares
// correction of an even split that also puts the centre of mass over the load.
void SprungMasses(const BodyRecord& rec, Scratch& scratch) {
    const size_t n = scratch.wheels.size();
    const float m = rec.rb->mass();
    std::vector<double>& x = scratch.x;
    std::vector<double>& z = scratch.z;
    x.resize(n);
    z.resize(n);
    const Transform* bt = rec.rb->transform();
    for (size_t i = 0; i < n; ++i) {
        Vec3 local = bt->InverseTransformPoint(scratch.pose[i].anchor) - rec.rb->centerOfMass();
        x[i] = local.x;
        z[i] = local.z;
    }
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    for (size_t i = 0; i < n; ++i) {
        sx += x[i], sz += z[i], sxx += x[i] * x[i], szz += z[i] * z[i], sxz += x[i] * z[i];
    }
    double a[3][3] = {{double(n), sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
    double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                 a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                 a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    double c0 = m / double(n), c1 = 0, c2 = 0;
    if (std::abs(det) > 1e-9) {
        // Cramer's rule for a·[c0 c1 c2] = [m 0 0].
        c0 = m * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
        c1 = -m * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) / det;
        c2 = m * (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
    }
    scratch.sprung.resize(n);
    for (size_t i = 0; i < n; ++i)
        scratch.sprung[i] = static_cast<float>(std::max(0.0, c0 + c1 * x[i] + c2 * z[i]));
}

}  // namespace

void WheelSolver::Solve(PhysicsWorld& world, BodyRecord& rec, float dt) {
    Scratch& scratch = ScratchSpace();
    std::vector<WheelCollider*>& wheels = scratch.wheels;
    wheels.clear();
    for (WheelCollider* w : rec.wheels)
        if (w->isActiveAndEnabled()) wheels.push_back(w);
    if (wheels.empty() || !rec.body) return;
    btRigidBody& body = *rec.body;
    const bool dynamic = !rec.rb->isKinematic();
    std::vector<Pose>& pose = scratch.pose;
    pose.resize(wheels.size());
    Vec3 boxMin(std::numeric_limits<float>::max()), boxMax(-std::numeric_limits<float>::max());
    for (size_t i = 0; i < wheels.size(); ++i) {
        const WheelCollider* w = wheels[i];
        const Transform* t = w->transform();
        Pose& p = pose[i];
        p.anchor = t->position();
        p.rotation = t->rotation();
        p.up = p.rotation * Vec3(0, 1, 0);
        p.rayEnd = p.anchor - p.up * (std::max(w->suspensionDistance, 0.0f) + std::max(w->radius, 0.01f));
        boxMin = glm::min(boxMin, glm::min(p.anchor, p.rayEnd));
        boxMax = glm::max(boxMax, glm::max(p.anchor, p.rayEnd));
    }
    SprungMasses(rec, scratch);
    for (size_t i = 0; i < wheels.size(); ++i) wheels[i]->_sprungMass = scratch.sprung[i];

    // Suspension rays, once per step, all among the candidates of one broad-phase walk; sub-steps
    // track the compression from the point speed.
    world.GatherRayCandidates(boxMin, boxMax);
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i];
        float r = std::max(w->radius, 0.01f), dist = std::max(w->suspensionDistance, 0.0f);
        RaycastHit hit;
        std::uint32_t mask = Physics::CollisionMaskOf(w->gameObject()->layer);
        w->_grounded =
            world.RayClosestAmongCandidates(pose[i].anchor, pose[i].rayEnd, mask, false, hit, &body);
        if (w->_grounded) {
            float raw = dist + r - hit.distance;
            w->_predicted = raw;
            w->_compression = std::clamp(raw, 0.0f, dist);
            w->_hit.point = hit.point;
            w->_hit.normal = hit.normal;
            w->_hit.collider = hit.collider;
        } else {
            w->_compression = 0;
            w->_hit = WheelHit{};
            w->_slipsDue = false;
        }
    }

    const float speed = glm::length(ToGlm(body.getLinearVelocity()));
    const int steps = rec.rb->WheelSubstepsFor(speed);
    const float h = dt / static_cast<float>(steps);
    const float g = glm::length(Physics::gravity());
    // Gravity is integrated here, sub-step by sub-step, so the dampers do not fight the one big
    // gravity kick of the Bullet step (which would leave the car resting below its target).
    const bool ownGravity = dynamic && rec.rb->useGravity();
    if (ownGravity) {
        body.setGravity(btVector3(0, 0, 0));
        rec.gravityInSolver = true;
    }

    std::vector<Contact>& contact = scratch.contact;
    contact.assign(wheels.size(), Contact{});
    const Vec3 centre = ToGlm(body.getCenterOfMassPosition());
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i];
        w->_substepsUsed = steps;
        if (!w->_grounded) continue;
        Contact& c = contact[i];
        const Quat q = pose[i].rotation;
        c.up = pose[i].up;
        c.arm = w->_hit.point - centre;
        const Quat qs = q * w->SteerRotation();
        c.fwd = OnPlane(qs * Vec3(0, 0, 1), w->_hit.normal);
        c.right = OnPlane(qs * Vec3(1, 0, 0), w->_hit.normal);
        const float r = std::max(w->radius, 0.01f);
        c.invMassUp = InvMassAt(body, c.arm, c.up);
        c.invMassFwd = InvMassAt(body, c.arm, c.fwd) + r * r / w->Inertia();
        c.invMassRight = InvMassAt(body, c.arm, c.right);
    }
    for (int s = 0; s < steps; ++s) {
        const bool last = s == steps - 1;
        // Pass 1: every suspension from the same state, so no wheel sees another's push.
        for (size_t i = 0; i < wheels.size(); ++i) {
            WheelCollider* w = wheels[i];
            if (!w->_grounded) continue;
            Contact& c = contact[i];
            Vec3 vp = ToGlm(body.getVelocityInLocalPoint(ToBullet(c.arm)));
            float dist = std::max(w->suspensionDistance, 0.0f);
            // Carried weight + spring about the target + damper, never pulling.
            float cv = -glm::dot(vp, c.up);  // compression speed, m/s
            const JointSpring& sp = w->suspensionSpring;
            float x = w->_predicted;
            float fs = w->_sprungMass * g * std::max(0.0f, c.up.y) +
                       sp.spring * (std::min(x, dist) - Mathf::Clamp01(sp.targetPosition) * dist) +
                       sp.damper * cv;
            fs = std::max(0.0f, fs);
            float bump = 0;  // bottomed out: stop the approach like a contact would
            if (dynamic && x >= dist && cv > 0) bump = cv / c.invMassUp;
            c.load = fs + bump / h;
            c.push = c.up * (fs * h + bump);
            w->_predicted = x + cv * h;
        }
        if (dynamic)
            for (size_t i = 0; i < wheels.size(); ++i)
                if (wheels[i]->_grounded)
                    body.applyImpulse(ToBullet(contact[i].push), ToBullet(contact[i].arm));

        // Pass 2: tyres, wheel after wheel.
        for (size_t i = 0; i < wheels.size(); ++i) {
            WheelCollider* w = wheels[i];
            const float inertia = w->Inertia();
            const float r = std::max(w->radius, 0.01f);
            const float brakeStep = std::max(0.0f, w->brakeTorque) * h / inertia;
            float omega = w->_omega + (w->motorTorque - w->wheelDampingRate * w->_omega) * h / inertia;
            auto brake = [&](float om) {
                if (std::abs(om) <= brakeStep) return 0.0f;  // the brake can hold it: locked
                return om - std::copysign(brakeStep, om);
            };
            if (!w->_grounded) {
                w->_omega = brake(omega);
                continue;
            }
            const Contact& c = contact[i];
            Vec3 vp = ToGlm(body.getVelocityInLocalPoint(ToBullet(c.arm)));
            float vLong = glm::dot(vp, c.fwd), vLat = glm::dot(vp, c.right);
            // Semi-implicit tyre impulse: the curve gives a stiffness k = μ·load/|u| at the slip
            // speed u, and J = −u·k·h/(1 + k·h/m_eff): a stiff curve never overshoots zero slip
            // (it acts like static friction) and a soft one gives the curve force.
            auto tyre = [&](float u, float mu, float invM) {
                if (std::abs(u) < 1e-7f) return 0.0f;
                float k = mu * c.load / std::abs(u);
                return -u * k * h / (1 + k * h * invM);
            };
            float u = vLong - omega * r;
            float jx = 0;
            if (dynamic) {
                float slipNow =
                    u / std::max({std::abs(vLong), std::abs(omega * r), WheelCollider::kSlipFloor});
                jx = tyre(u, w->forwardFriction.Evaluate(slipNow), c.invMassFwd);
                float latNow = std::atan2(vLat, std::max(std::abs(vLong), 1e-6f));
                float jy = tyre(vLat, w->sidewaysFriction.Evaluate(latNow), c.invMassRight);
                body.applyImpulse(ToBullet(c.fwd * jx + c.right * jy), ToBullet(c.arm));
            }
            omega -= jx * r / inertia;
            w->_omega = brake(omega);
            if (!last) continue;
            // The hit reports the slips of the state after the last sub-step (worked out when read).
            Vec3 after = dynamic ? ToGlm(body.getVelocityInLocalPoint(ToBullet(c.arm))) : vp;
            w->_slipForward = glm::dot(after, c.fwd);
            w->_slipSideways = glm::dot(after, c.right);
            w->_slipTread = w->_omega * r;
            w->_slipsDue = true;
            w->_hit.force = c.load;
            w->_hit.forwardDir = c.fwd;
            w->_hit.sidewaysDir = c.right;
        }
        if (ownGravity)
            body.setLinearVelocity(body.getLinearVelocity() +
                                   ToBullet(Physics::gravity() * h) * body.getLinearFactor());
    }
    for (WheelCollider* w : wheels) {
        w->_spinAngle = std::fmod(w->_spinAngle + w->_omega * dt * Mathf::Rad2Deg, 360.0f);
        if (w->_grounded)
            w->_compression = std::clamp(w->_predicted, 0.0f, std::max(w->suspensionDistance, 0.0f));
    }
}

}  // namespace TarnEngine

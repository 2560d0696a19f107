/*
 * Builds a level's drivable track from its data, plus a separate backdrop for levels that hang in
 * the sky. Build asks LayoutTrack for the start and end pose of each piece, then hands piece, pose
 * and colours to a builder chosen by kind. Every builder lays its driving surface through AddDeck,
 * and obstacles hang beneath the deck object so that they inherit its heading and slope. Death
 * zones are tagged trigger boxes under the same root. BuildSkyVoid shares no state with Build and
 * puts its objects in world space.
 */
#include "scenes/TrackBuilder.h"

#include "scenes/SceneShapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "levels/LevelDefinition.h"
#include "levels/TrackDefinition.h"
#include "levels/track/TrackBooster.h"
#include "levels/track/TrackMover.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"

namespace TarnGame::Scenes::TrackBuilder {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

using SceneKit::AddBox;
using SceneKit::AddMesh;

constexpr float DeckThickness = 0.6f;  // m
constexpr float StripeWidth = 0.35f;   // m, the coloured edge of a deck
constexpr float RailHeight = 0.8f;     // m
constexpr float CurveSegmentDegrees = 10;
constexpr float CurveSegmentOverlap = 0.15f;  // m added to each chord so joints never gap

// One piece's colours: pad is for booster chevrons, hazard for the moving parts that hit the car,
// support for rails, posts and wedges.
struct Palette {
    Color deck, stripe, support, pad, hazard;
};
// The two palettes differ only in stripe, so neighbouring pieces get contrasting edges and the
// joint shows. The index must not be negative, since % would then give -1. The table is static,
// which keeps the returned reference valid.
const Palette& ColoursFor(int pieceIndex) {
    static const Palette palettes[] = {
        {{0.23f, 0.24f, 0.27f, 1},
         {0.95f, 0.45f, 0.1f, 1},
         {0.55f, 0.56f, 0.6f, 1},
         {0.2f, 0.9f, 1, 1},
         {0.9f, 0.15f, 0.1f, 1}},
        {{0.23f, 0.24f, 0.27f, 1},
         {0.95f, 0.95f, 0.95f, 1},
         {0.55f, 0.56f, 0.6f, 1},
         {0.2f, 0.9f, 1, 1},
         {0.9f, 0.15f, 0.1f, 1}},
    };
    return palettes[pieceIndex % 2];
}

// Heading (yaw about y) then slope (pitch) then tilt (roll about the heading), all degrees.
Quat Orientation(float yaw, float pitchUp, float roll) {
    // The rightmost factor acts first, so roll and pitch stay in the deck's own frame whatever its
    // heading. A positive turn about x tips +z downwards, hence the minus sign that makes a
    // positive pitchUp climb.
    return Quaternion::AngleAxis(yaw, Vec3(0, 1, 0)) * Quaternion::AngleAxis(-pitchUp, Vec3(1, 0, 0)) *
           Quaternion::AngleAxis(roll, Vec3(0, 0, 1));
}

// A deck slab whose top surface runs from a to b (centre line), `width` across, tilted by roll.
GameObject* AddDeck(const std::string& name, Transform* parent, const Vec3& a, const Vec3& b, float width,
                    float roll, const Palette& colours, bool rails, float extraLength = 0) {
    const Vec3 d = b - a;
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    // This is the sloped length, not the ground distance: 4 m along and 3 m up gives a 5 m slab
    // pitched at about 36.9 degrees. The slab is centred on the midpoint, so extraLength is
    // shared, half to each end.
    const float length = glm::length(d) + extraLength;
    const float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    const float pitch = std::atan2(d.y, std::max(horizontal, 1e-4f)) * Mathf::Rad2Deg;
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetLocalPosition((a + b) * 0.5f);
    go->transform.SetLocalRotation(Orientation(yaw, pitch, roll));
    const Vec3 size(width, DeckThickness, length);
    // Shifting the box down by half its thickness puts the top face at local y = 0, on the line
    // from a to b. Everything attached to a deck counts its height from there.
    const Vec3 centre(0, -DeckThickness * 0.5f, 0);
    AddMesh(go, MeshKit::Box(size, centre), colours.deck);
    AddBox(go, size, centre);
    GameObject* stripes = GameObject::Create("Edges", go);
    // The stripe's outer side is flush with the deck's: at width 8 its centre is at 3.825 and its
    // edge at 4. It gets a mesh but no collision box, so wheels run on the deck's box.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* s = GameObject::Create(side < 0 ? "LeftEdge" : "RightEdge", stripes);
        AddMesh(s,
                MeshKit::Box(Vec3(StripeWidth, 0.04f, length),
                             Vec3(side * (width - StripeWidth) * 0.5f, 0.02f, 0)),
                colours.stripe, ShaderKind::Unlit);
    }
    if (rails)
        for (float side : {-1.0f, 1.0f}) {
            GameObject* r = GameObject::Create(side < 0 ? "LeftRail" : "RightRail", go);
            // The rail's inner face stands exactly on the deck's edge, which leaves the full width
            // free to drive. It starts 5 cm below the surface, so no slit shows, and ends 0.75 m
            // above it.
            const Vec3 rs(0.3f, RailHeight, length),
                rc(side * (width * 0.5f + 0.15f), RailHeight * 0.5f - 0.05f, 0);
            AddMesh(r, MeshKit::Box(rs, rc), colours.support);
            AddBox(r, rs, rc);
        }
    return go;
}

// Also serves every kind that Build does not send to the ramp or curve builder; a kind without a
// branch here is a plain deck.
void BuildStraight(const LevelTrackPiece& p, const TrackPieceLayout& at, const std::string& name,
                   Transform* parent, const Palette& colours) {
    GameObject* deck =
        AddDeck(name, parent, at.start.position, at.end.position, p.width, 0, colours, p.rails);
    if (p.kind == TrackPieceKind::Booster) {
        GameObject* pad = GameObject::Create("Booster", deck);
        // Chevrons on the deck; the trigger reaches above the car's roof.
        for (int i = 0; i < 3; ++i) {
            GameObject* c = GameObject::Create("Chevron" + std::to_string(i), pad);
            // Spacing is a quarter of the length, capped at 3 m: an 8 m piece has chevrons at -2,
            // 0 and 2, a 20 m piece at -3, 0 and 3.
            const float z = (static_cast<float>(i) - 1) * std::min(3.0f, p.length * 0.25f);
            AddMesh(c, MeshKit::Box(Vec3(p.width * 0.55f, 0.05f, 0.6f), Vec3(0, 0.05f, z)), colours.pad,
                    ShaderKind::Unlit);
        }
        // The trigger stops half a metre short of each end, so an 8 m piece has 7 m of it; the 1 m
        // floor keeps very short pieces from getting an empty or negative box.
        AddBox(pad, Vec3(p.width, 2.0f, std::max(1.0f, p.length - 1)), Vec3(0, 1.0f, 0), true);
        auto* booster = pad->AddComponent<TrackBooster>();
        booster->targetSpeed = p.speed;
    } else if (p.kind == TrackPieceKind::Hammer) {
        // A gantry over the deck's middle with a hammer hanging from its beam.
        const float h = 6.0f;  // m, pivot above the deck
        GameObject* gantry = GameObject::Create("Gantry", deck);
        for (float side : {-1.0f, 1.0f}) {
            GameObject* post = GameObject::Create(side < 0 ? "LeftPost" : "RightPost", gantry);
            const Vec3 ps(0.4f, h + 0.4f, 0.4f), pc(side * (p.width * 0.5f + 0.4f), (h + 0.4f) * 0.5f, 0);
            AddMesh(post, MeshKit::Box(ps, pc), colours.support);
        }
        GameObject* beam = GameObject::Create("Beam", gantry);
        AddMesh(beam, MeshKit::Box(Vec3(p.width + 1.2f, 0.4f, 0.4f), Vec3(0, h + 0.2f, 0)), colours.support);
        GameObject* pivot = GameObject::Create("Hammer", deck);
        // The pivot sits at the beam's underside, and arm and head are its children, so turning
        // this one object swings both.
        pivot->transform.SetLocalPosition({0, h, 0});
        auto* body = pivot->AddComponent<Rigidbody>();
        // Kinematic, so neither gravity nor a car's impact moves the hammer; its motion is left to
        // the TrackMover.
        body->SetIsKinematic(true);
        body->SetMass(800);
        GameObject* arm = GameObject::Create("Arm", pivot);
        AddMesh(arm, MeshKit::Box(Vec3(0.25f, h - 1.2f, 0.25f), Vec3(0, -(h - 1.2f) * 0.5f, 0)),
                colours.support);
        GameObject* head = GameObject::Create("Head", pivot);
        // The head's centre is 5.1 m below the pivot and its half height 0.7 m, so at rest it
        // clears the deck by 0.2 m. Changing h moves pivot, arm and head together and keeps that
        // gap.
        const Vec3 hs(1.4f, 1.4f, 2.2f), hc(0, -(h - 0.9f), 0);
        AddMesh(head, MeshKit::Box(hs, hc), colours.hazard);
        AddBox(head, hs, hc);
        auto* mover = pivot->AddComponent<TrackMover>();
        mover->motion = TrackMover::Motion::Swing;
        mover->period = p.period;
        mover->amplitude = 55;
    } else if (p.kind == TrackPieceKind::Bar) {
        GameObject* post = GameObject::Create("Post", deck);
        AddMesh(post, MeshKit::Cylinder(0.35f, 1.6f), colours.support);
        AddBox(post, Vec3(0.6f, 1.6f, 0.6f), Vec3(0, 0.8f, 0));
        GameObject* pivot = GameObject::Create("Bar", deck);
        pivot->transform.SetLocalPosition({0, 0.9f, 0});
        auto* body = pivot->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetMass(400);
        GameObject* bar = GameObject::Create("Sweeper", pivot);
        // Lying across the deck, the bar leaves 4 % of the width free on each side, 0.4 m at width
        // 10, and so stays clear of the rails. Its underside is 0.725 m above the deck.
        const Vec3 bs(p.width * 0.92f, 0.35f, 0.35f);
        AddMesh(bar, MeshKit::Box(bs), colours.hazard);
        AddBox(bar, bs, Vec3(0));
        auto* mover = pivot->AddComponent<TrackMover>();
        mover->motion = TrackMover::Motion::Spin;
        mover->period = p.period;
    }
}

// Rails are passed as false, so a ramp has none whatever p.rails says.
void BuildRamp(const LevelTrackPiece& p, const TrackPieceLayout& at, const std::string& name,
               Transform* parent, const Palette& colours) {
    // The driven surface is a sloped slab; under it a wedge fills the space to the start height.
    GameObject* deck = AddDeck(name, parent, at.start.position, at.end.position, p.width, 0, colours, false);
    GameObject* wedge = GameObject::Create(name + "Wedge", parent);
    wedge->transform.SetLocalPosition(at.start.position - Vec3(0, 0.02f, 0));
    // Only the yaw is applied, because the wedge mesh already contains the slope.
    wedge->transform.SetLocalRotation(Quaternion::AngleAxis(at.start.yaw, Vec3(0, 1, 0)));
    // The wedge is slightly narrower and lower than the deck so their faces don't coincide and
    // flicker. The 0.05 m floor keeps the mesh valid when the rise is zero or negative. It gets no
    // collision box; cars drive on the slab.
    AddMesh(wedge, MeshKit::Ramp(p.width * 0.98f, p.length, std::max(0.05f, p.rise - 0.02f)),
            colours.support);
    (void)deck;
}

// Approximates the arc with straight decks, each starting where the previous one ended.
void BuildCurve(const LevelTrackPiece& p, const TrackPieceLayout& at, const std::string& name,
                Transform* parent, const Palette& colours) {
    // Rounding up keeps each chord at 10 degrees or less: 45 degrees gives 5 chords of 9. Even a
    // slight bend gets two.
    const int segments = std::max(2, static_cast<int>(std::ceil(std::abs(p.angle) / CurveSegmentDegrees)));
    const float side = p.angle >= 0 ? 1.0f : -1.0f;
    // A right turn lifts the outer (left) edge: roll negative.
    const float roll = -side * p.bank;
    // A copy in which only the angle is changed; TrackPieceEnd then yields the end of one chord,
    // while the other fields keep the whole piece's values.
    LevelTrackPiece part = p;
    LevelPose from = at.start;
    for (int i = 0; i < segments; ++i) {
        part.angle = p.angle / static_cast<float>(segments);
        LevelPose to = TrackPieceEnd(part, from);
        AddDeck(name + "Seg" + std::to_string(i), parent, from.position, to.position, p.width, roll, colours,
                p.rails, CurveSegmentOverlap);
        from = to;
    }
}

}  // namespace

void Build(const LevelDefinition& level, Transform* parent) {
    // Without pieces or zones not even an empty root is created; a level with zones alone still
    // gets one.
    if (level.track.empty() && level.deathZones.empty()) return;
    GameObject* trackRoot = GameObject::Create("Track", parent);
    // Entry i belongs to track[i] and is read without a bounds check, so the layout must keep the
    // track's order and count.
    const std::vector<TrackPieceLayout> layout = LayoutTrack(level);
    for (size_t i = 0; i < level.track.size(); ++i) {
        const LevelTrackPiece& p = level.track[i];
        const std::string name = "Piece" + std::to_string(i + 1);
        const Palette& colours = ColoursFor(static_cast<int>(i));
        switch (p.kind) {
            case TrackPieceKind::Ramp:
                BuildRamp(p, layout[i], name, &trackRoot->transform, colours);
                break;
            case TrackPieceKind::Curve:
                BuildCurve(p, layout[i], name, &trackRoot->transform, colours);
                break;
            default:
                BuildStraight(p, layout[i], name, &trackRoot->transform, colours);
                break;
        }
    }
    for (size_t i = 0; i < level.deathZones.size(); ++i) {
        GameObject* zone = GameObject::Create("DeathZone" + std::to_string(i + 1), &trackRoot->transform);
        zone->tag = "DeathZone";
        zone->transform.SetLocalPosition(level.deathZones[i].centre);
        AddBox(zone, level.deathZones[i].size, Vec3(0), true);
        if (level.deathZones[i].visible) {
            const Vec3& size = level.deathZones[i].size;
            GameObject* water = GameObject::Create("Water", zone);
            // The water lies 0.1 m below the zone's top face, so a car touches the trigger just
            // before it reaches the surface.
            water->transform.SetLocalPosition({0, size.y * 0.5f - 0.1f, 0});
            AddMesh(water, MeshKit::Plane(size.x, size.z), Color(0.08f, 0.26f, 0.44f, 1));
        }
    }
}

void BuildSkyVoid() {
    GameObject* below = GameObject::Create("FarGround");
    below->transform.SetPosition({0, -140, 0});
    AddMesh(below, MeshKit::Plane(4000, 4000, 8, 8, 40.0f), Color(0.38f, 0.5f, 0.42f, 1), ShaderKind::Unlit);
    // Cloud puffs between the tracks and the ground give the drop its depth.
    GameObject* clouds = GameObject::Create("Clouds");
    for (int i = 0; i < 14; ++i) {
        GameObject* c = GameObject::Create("Cloud" + std::to_string(i), clouds);
        // Angle and radius come from the index alone, so the sky is the same on every load. Steps
        // of 2.4 radians scatter the puffs around the circle, and the remainders keep the radius
        // between 60 and 199 m.
        const float a = static_cast<float>(i) * 2.4f, r = 60.0f + static_cast<float>((i * 37) % 140);
        c->transform.SetPosition(
            {std::sin(a) * r, -35.0f - static_cast<float>((i * 13) % 40), std::cos(a) * r + 120});
        c->transform.SetLocalScale(
            {3.0f + static_cast<float>(i % 3), 0.8f, 2.0f + static_cast<float>(i % 2)});
        AddMesh(c, MeshKit::Sphere(8, 16), Color(0.97f, 0.98f, 1, 1), ShaderKind::Unlit);
    }
    GameObject* zone = GameObject::Create("VoidDeathZone");
    zone->tag = "DeathZone";
    // The box spans heights -34 to -26, above the cloud centres, which start at -35, so a falling
    // car meets it first. Track that descends to -26 would run into it.
    zone->transform.SetPosition({0, -30, 0});
    AddBox(zone, Vec3(4000, 8, 4000), Vec3(0), true);
}

}  // namespace TarnGame::Scenes::TrackBuilder

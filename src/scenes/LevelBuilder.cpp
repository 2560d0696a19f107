/*
 * Turns level definitions into scene objects. LoadLevelSet reads the list and settles which index
 * is played, BuildLevels builds that one level and leaves null in the other places, and
 * BuildLevelsSetup hands the list to the component that runs it. BuildLevel does the bulk of the
 * work: it gathers a level under one root, fills the checkpoint chain in play order (trailer
 * hitch, gates, parking spot) and returns the root switched off.
 */
#include "scenes/LevelBuilder.h"

#include <algorithm>
#include <cmath>

#include "analytics/LevelStartEvent.h"
#include "controls/CameraManager.h"
#include "controls/TrailerCamera.h"
#include "flow/LevelUtils.h"
#include "levels/CheckpointManager.h"
#include "levels/CheckpointsCounterPresenter.h"
#include "levels/CollisionItem.h"
#include "levels/DefaultCheckpoint.h"
#include "levels/HitchCheckpoint.h"
#include "levels/InstantiateCar.h"
#include "levels/Level.h"
#include "levels/LevelCountdown.h"
#include "levels/LevelLayout.h"
#include "levels/LevelsSetup.h"
#include "levels/LightProp.h"
#include "levels/ParkingCheckpoint.h"
#include "levels/ParkingManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/CarKit.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/ParkingLot.h"
#include "scenes/SceneShapes.h"
#include "scenes/TrackBuilder.h"
#include "vehicle/TrailerFactory.h"
#include "vehicle/TrailerSetup.h"
#include "vehicle/TruckTrailer.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

using SceneKit::AddBox;
using SceneKit::AddMesh;

// The quaternion constructor takes Euler angles in radians, so degrees are converted here. A yaw
// of 90 turns forward from +z to +x.
Quat Yaw(float degrees) {
    return Quat(glm::radians(Vec3(0, degrees, 0)));
}

void BuildRoads(const LevelDefinition& def, Transform* parent) {
    int i = 0;
    for (const LevelRoad& road : def.roads) {
        GameObject* go = GameObject::Create("Road" + std::to_string(i++), parent);
        // Car-park aisles: plain asphalt, no lane or edge lines to cross each other where
        // aisles meet; the bays carry the paint.
        RoadStripOptions o;
        o.width = road.width;
        o.lanes = 1;
        // An inset as wide as the road pushes the edge lines off the strip.
        o.edgeInset = road.width;
        go->AddComponent<MeshFilter>(MeshKit::RoadStrip(road.points, o));
        go->AddComponent<MeshRenderer>(Material::Create("Road", ShaderKind::Lit, Color::White()));
        // Flat layers are stacked 1 cm apart so they do not flicker through each other: road at
        // 0.01, spot marking at 0.02, spot arrow at 0.03.
        go->transform.SetLocalPosition({0, 0.01f, 0});
    }
}

DefaultCheckpoint* BuildGate(const LevelGate& gate, int index, Transform* parent) {
    GameObject* go = GameObject::Create("Checkpoint" + std::to_string(index + 1), parent);
    go->transform.SetPositionAndRotation(gate.pose.position, Yaw(gate.pose.yaw));
    // A trigger, so the car drives through it. It spans the gap between the posts, from the ground
    // to 3 m up and 1.2 m deep.
    AddBox(go, Vec3(gate.width, 3, 1.2f), Vec3(0, 1.5f, 0), true);
    auto* cp = go->AddComponent<DefaultCheckpoint>();
    GameObject* visual = GameObject::Create("Visual", go);
    for (float side : {-0.5f, 0.5f}) {
        GameObject* post = GameObject::Create("Post", visual);
        AddMesh(post, MeshKit::Box(Vec3(0.3f, 3.2f, 0.3f), Vec3(0, 1.6f, 0)), Color(0.95f, 0.6f, 0.1f, 1));
        // Post centres stand on the gate's edges: a width of 6 puts them at -3 and 3.
        post->transform.SetLocalPosition({side * gate.width, 0, 0});
    }
    GameObject* banner = GameObject::Create("Banner", visual);
    AddMesh(banner, MeshKit::Box(Vec3(gate.width, 0.5f, 0.12f), Vec3(0, 3.0f, 0)),
            Color(0.1f, 0.55f, 0.95f, 1), ShaderKind::Unlit);
    // The checkpoint gets the visual's transform and not the gate's own, so moving or scaling it
    // leaves the trigger where it is.
    cp->_transform = &visual->transform;
    return cp;
}

// Texels per metre of the spot: u runs across it, v along it. A 0.22 m rim; stripes 0.5 m
// apart at 45 degrees, half of them solid.
TexturePtr TargetBayTexture(float width, float length) {
    // Keeps texels about square: a spot of 2.5 by 5 gets 64 by 128. The 0.5 floor on the width
    // avoids a division by zero, and the clamp bounds the size for very short or long spots.
    const int w = 64, h = std::clamp(static_cast<int>(64 * length / std::max(width, 0.5f)), 16, 256);
    auto tex = Texture2D::Generate(w, h, [width, length](float u, float v) {
        const float x = u * width, z = v * length;
        // Distance in metres to the nearest side, so the rim is equally wide on all four sides
        // whatever the spot's proportions.
        const float edge = std::min(std::min(x, width - x), std::min(z, length - z));
        if (edge < 0.22f) return Color(1, 0.85f, 0.2f, 0.95f);
        // x + z is constant along a diagonal, so its remainder picks the band. A sum of 1.6 leaves
        // 0.1 and is solid; 1.8 leaves 0.3 and is faint.
        const float stripe = std::fmod(x + z, 0.5f);
        return stripe < 0.25f ? Color(1, 0.82f, 0.15f, 0.6f) : Color(1, 0.9f, 0.4f, 0.16f);
    });
    // Without clamping, filtering at the border would mix in texels from the opposite side.
    tex->wrap = TextureWrap::Clamp;
    tex->name = "TargetBay";
    return tex;
}

// Builds the last checkpoint of a level: the painted bay and the trigger volumes that tell how a
// car stands in it. The bay's renderer goes back through marking, because BuildLevel passes it to
// the parking manager and the level data.
ParkingCheckpoint* BuildSpot(const LevelSpot& spot, bool trailer, Transform* parent, MeshRenderer*& marking) {
    GameObject* go = GameObject::Create("ParkingSpot", parent);
    go->transform.SetPositionAndRotation(spot.pose.position, Yaw(spot.pose.yaw));
    auto* cp = go->AddComponent<ParkingCheckpoint>();
    GameObject* mark = GameObject::Create("Marking", go);
    marking = AddMesh(mark, MeshKit::Plane(spot.width, spot.length), Color::White(), ShaderKind::Unlit);
    mark->transform.SetLocalPosition({0, 0.02f, 0});
    // The target bay's fill: a solid rim and yellow hatching over the asphalt. The manager
    // tints it (white while waiting, green once parked), so the texture carries the colour.
    if (Material* m = marking->material()) {
        m->blend = BlendMode::Transparent;
        m->SetMainTexture(TargetBayTexture(spot.width, spot.length));
    }
    GameObject* arrow = GameObject::Create("Arrow", go);
    AddMesh(arrow, MeshKit::Box(Vec3(0.25f, 0.01f, spot.length * 0.35f)), Color(0.2f, 0.2f, 0.2f, 1),
            ShaderKind::Unlit);
    // Set forward of the middle to show which way the nose goes: in a 5 m spot the arrow is 1.75
    // long and runs from 0.125 behind the middle to 1.625 ahead.
    arrow->transform.SetLocalPosition({0, 0.03f, spot.length * 0.15f});
    // Body volumes near the four corners of a car standing in the middle of the spot (of its
    // front part, in a trailer spot, with four more near the trailer's corners behind it).
    const float carPart = trailer ? kTrailerSpotCarPart : spot.length;
    // Zero in a plain spot, where the car's part is the whole length. In an 11 m trailer spot with
    // a car part of 5, carZ is 3, so that part runs from 0.5 to 5.5, and trailerZ is -2.6.
    const float carZ = (spot.length - carPart) / 2;  // middle of the car's part
    const float trailerZ = -carPart / 2 - 0.1f;      // a hitched trailer's middle, about
    // Fixed offsets that do not grow with the spot. The corner boxes reach 0.6 to each side and
    // 1.35 fore and aft of the car's middle, so a centred car has to be larger than that to cover
    // them.
    const float x = 0.45f, z = 1.2f, s = 0.3f;
    int n = 0;
    auto volume = [&](Vec2 c, float along, const char* only) {
        GameObject* v = GameObject::Create("Volume" + std::to_string(n), go);
        v->transform.SetLocalPosition({c.x, 0.7f, along + c.y});
        AddBox(v, Vec3(s), Vec3(0), true);
        auto* t = v->AddComponent<ParkingTrigger>();
        // Counted up only after the name has used it, so the object's name and tNum agree. The
        // car's volumes get 0 to 3 and the trailer's 4 to 7.
        t->tNum = n++;
        t->onlyTag = only;
        cp->_triggers.push_back(t);
    };
    for (Vec2 c : {Vec2(-x, z), Vec2(x, z), Vec2(-x, -z), Vec2(x, -z)})
        volume(c, carZ, trailer ? "Player" : "");
    if (trailer)
        for (Vec2 c : {Vec2(-x, 0.9f), Vec2(x, 0.9f), Vec2(-x, -0.9f), Vec2(x, -0.9f)})
            volume(c, trailerZ, "Trailer");
    // End volumes: the nose marker in the front half, the tail marker in the back half (of the
    // car's part).
    for (TriggerType type : {TriggerType::Front, TriggerType::Back}) {
        const float sign = type == TriggerType::Front ? 1.0f : -1.0f;
        GameObject* v = GameObject::Create(type == TriggerType::Front ? "FrontVolume" : "BackVolume", go);
        // Each box is half the car's part long and centred a quarter of it from the middle, so the
        // two meet at carZ without overlapping. With a part of 5 the front box covers carZ to carZ
        // + 2.5.
        v->transform.SetLocalPosition({0, 0.7f, carZ + sign * carPart * 0.25f});
        AddBox(v, Vec3(spot.width, 1.4f, carPart * 0.5f), Vec3(0), true);
        auto* t = v->AddComponent<TriggerFrontBack>();
        t->triggerType = type;
        cp->_frontBackTriggers.push_back(t);
    }
    return cp;
}

// Names must match exactly, including case; an unknown or missing one gives a hatchback.
CarBodyStyle ParseStyle(const std::string& s) {
    if (s == "SUV") return CarBodyStyle::SUV;
    if (s == "Sports") return CarBodyStyle::SportsCar;
    if (s == "Pickup") return CarBodyStyle::Pickup;
    if (s == "Sedan") return CarBodyStyle::Sedan;
    if (s == "Truck") return CarBodyStyle::Truck;
    return CarBodyStyle::Hatchback;
}

void BuildObstacle(const LevelObstacle& o, int index, Transform* parent) {
    const std::string name = std::string(o.kind == ObstacleKind::Cone      ? "Cone"
                                         : o.kind == ObstacleKind::Barrier ? "Barrier"
                                                                           : "ParkedCar") +
                             std::to_string(index);
    if (o.kind == ObstacleKind::ParkedCar) {
        static const Color paints[] = {
            {0.8f, 0.8f, 0.82f, 1}, {0.15f, 0.2f, 0.45f, 1}, {0.5f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1}};
        CarLook look;
        // Picked by position in the obstacle list, so a level looks the same each time it is
        // built. Cones and barriers count too: cars at 1 and 5 share a colour.
        look.paint = paints[index % 4];
        CarShape shape = CarShape::For(ParseStyle(o.style));
        CarParts parts = CarKit::Build(name, shape, look, parent);
        GameObject* go = parts.root;
        go->transform.SetPositionAndRotation(o.pose.position, Yaw(o.pose.yaw));
        // Fills the space from the clearance up to the roof: clearance 0.2 and roof 1.5 give a box
        // 1.3 high centred at 0.85.
        AddBox(go, Vec3(shape.width, shape.roofHeight - shape.clearance, shape.length),
               Vec3(0, (shape.roofHeight + shape.clearance) / 2, 0), false);
        // A parked car gets this item type, which holds its alarm source, and returns below before
        // the plain CollisionItem is added. It has no Rigidbody here, so a hit does not push it
        // away.
        auto* item = go->AddComponent<CollisionItemCar>();
        auto* alarm = go->AddComponent<AudioSource>();
        alarm->playOnAwake = false;
        alarm->clip = AudioClip::SynthHorn();
        alarm->spatialBlend = 1;
        item->_audio = alarm;
        return;
    }
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetPositionAndRotation(o.pose.position, Yaw(o.pose.yaw));
    if (o.kind == ObstacleKind::Cone) {
        go->AddComponent<MeshFilter>(MeshKit::TrafficCone(0.7f));
        go->AddComponent<MeshRenderer>(Material::Create("Cone", ShaderKind::Lit, Color::White()));
        // A tapered hull on a square foot, weighted low: struck by a bumper above its centre
        // of mass it tips and bounces off instead of sliding along in front of the car.
        auto* hull = go->AddComponent<MeshCollider>();
        std::vector<Vec3> pts;
        for (float y : {0.0f, 0.05f})
            for (Vec2 c :
                 {Vec2(-0.18f, -0.18f), Vec2(0.18f, -0.18f), Vec2(0.18f, 0.18f), Vec2(-0.18f, 0.18f)})
                pts.emplace_back(c.x, y, c.y);
        for (int i = 0; i < 8; ++i) {
            // An eighth of a full turn in radians, so the eight points close a ring 0.03 in radius
            // at the top of the 0.7 m cone.
            const float a = 0.7853982f * i;
            pts.emplace_back(std::sin(a) * 0.03f, 0.7f, std::cos(a) * 0.03f);
        }
        // No triangles are passed: the convex hull needs only the 16 points, eight for the foot
        // and eight for the tip.
        hull->SetMesh(pts, {});
        hull->SetConvex(true);
        // Created with the first cone and shared by the later ones, so a change to it at run time
        // affects them all.
        static const auto rubber = [] {
            auto m = PhysicMaterial::Create("ConeRubber", 0.4f, 0.35f);
            m->bounceCombine = PhysicMaterialCombine::Maximum;
            m->frictionCombine = PhysicMaterialCombine::Minimum;  // slips off a bumper sideways
            return m;
        }();
        hull->SetSharedMaterial(rubber);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(4);
        rb->SetCenterOfMass(Vec3(0, 0.16f, 0));
        rb->drag = 0.2f;
        rb->angularDrag = 0.3f;
        go->AddComponent<LightProp>();
    } else {
        go->AddComponent<MeshFilter>(MeshKit::Barrier(o.length, true));
        go->AddComponent<MeshRenderer>(Material::Create("Barrier", ShaderKind::Lit, Color::White()));
        // Matches the barrier's length and stands on the ground. With no Rigidbody it stays put
        // when struck, unlike a cone.
        AddBox(go, Vec3(o.length, 1.0f, 0.5f), Vec3(0, 0.5f, 0), false);
    }
    go->AddComponent<CollisionItem>();
}

// A trailer level's trailer, standing on its legs, and what goes with it: the first checkpoint
// (hitching it), a camera high over its coupler and the zone in front of it that shows that
// view while the car backs up to it, with a guide arrow over the coupler until the car comes.
TruckTrailer* BuildTrailer(const LevelDefinition& def, int index, GameObject* root,
                           CheckpointManager* chain) {
    // def.trailer must hold a pose; BuildLevel checks that before calling.
    const LevelPose& pose = *def.trailer;
    const TrailerSetup setup = TrailerSetup::LoadFromFile(Application::AssetPath("vehicles/trailer.json"));
    TruckTrailer* trailer = TrailerFactory::Build(setup, pose.position, Yaw(pose.yaw), &root->transform);
    const Vec3 fwd = YawForward(pose.yaw);
    // The setup gives the coupler in the trailer's own space. The world point can be taken only
    // once the trailer stands in its place, and the hitch, camera, arrow and zone are all set out
    // from it.
    const Vec3 coupler = trailer->transform()->TransformPoint(setup.Coupler());

    GameObject* hitchGo = GameObject::Create("Hitch", &chain->gameObject()->transform);
    hitchGo->transform.SetPosition(coupler);
    auto* hitch = hitchGo->AddComponent<HitchCheckpoint>();
    hitch->trailer = trailer;
    GameObject* ring = GameObject::Create("Visual", hitchGo);
    AddMesh(ring, MeshKit::Cylinder(0.6f, 0.04f), Color(0.1f, 0.55f, 0.95f, 1), ShaderKind::Unlit);
    // Cancels the coupler's height so the ring lies just above ground at y = 0: a coupler at 0.55
    // gives a local offset of -0.52.
    ring->transform.SetLocalPosition({0, -coupler.y + 0.03f, 0});
    hitch->visual = ring;
    // Goes to the front because BuildLevel has already added the gates. The spot is appended after
    // this call, so hitching comes first and parking last.
    chain->_checkpoints.insert(chain->_checkpoints.begin(), hitch);

    const std::string cameraName = "Hitch Camera " + std::to_string(index + 1);
    GameObject* camGo = GameObject::Create(cameraName, root);
    camGo->transform.SetPosition(coupler + fwd * 5.0f + Vec3(0, 9, 0));
    // Looks at a point 1.5 m ahead of the coupler, the same one the zone below is centred on, so
    // the view takes in both the coupler and the car backing up.
    camGo->transform.LookAt(coupler + fwd * 1.5f);
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 55;
    cam->depth = 1;
    // Starts disabled, so the level opens in the ordinary view.
    cam->SetEnabled(false);
    auto* manager = GameObject::Create("Cameras", root)->AddComponent<CameraManager>();
    // The order matters: the zone's cameraIndex of 1 means the second name here. The level number
    // in that name must match the camera object created above.
    manager->camerasName = {"Main Camera", cameraName};

    GameObject* arrow = GameObject::Create("Hitch Arrow", root);
    arrow->transform.SetPosition(coupler + Vec3(0, 2.2f, 0));
    AddMesh(arrow, MeshKit::Cone(0.45f, 1.1f), Color(1, 0.75f, 0.1f, 1), ShaderKind::Unlit);
    arrow->transform.SetRotation(Quaternion::Euler(180, 0, 0));  // tip down onto the coupler
    GameObject* zoneGo = GameObject::Create("Hitch Zone", root);
    zoneGo->transform.SetPositionAndRotation(coupler + fwd * 1.5f, Yaw(pose.yaw));
    // Runs from 0.25 behind the coupler to 3.25 ahead of it and is 5 wide, so a car backing up a
    // little off line still enters it.
    AddBox(zoneGo, Vec3(5, 3, 3.5f), Vec3(0, 1.5f, 0), true);
    auto* zone = zoneGo->AddComponent<TrailerCamera>();
    zone->manager = manager;
    zone->cameraIndex = 1;
    zone->helpArrow = arrow;
    return trailer;
}

}  // namespace

// Builds one level under its own root. The order of calls matters for the chain: gates first, then
// BuildTrailer, which inserts the hitch before them, then BuildSpot, which needs to know whether
// there is a trailer.
Level* BuildLevel(const LevelDefinition& def, int index, int levelCount, bool carPark) {
    GameObject* root = GameObject::Create("Level" + std::to_string(index + 1));
    auto* layout = root->AddComponent<LevelLayout>();
    layout->definition = def;
    layout->index = index;
    layout->levelCount = levelCount;
    auto* level = root->AddComponent<Level>();
    if (carPark && def.track.empty())
        BuildParkingLot(def, index, &root->transform);  // stunt tracks stand in the open
    BuildRoads(def, &root->transform);
    TrackBuilder::Build(def, &root->transform);
    GameObject* spawn = GameObject::Create("CarSpawnPoint", root);
    spawn->transform.SetPositionAndRotation(def.start.position, Yaw(def.start.yaw));
    level->_carSpawnPoint = &spawn->transform;

    GameObject* chainGo = GameObject::Create("Checkpoints", root);
    auto* chain = chainGo->AddComponent<CheckpointManager>();
    for (size_t i = 0; i < def.checkpoints.size(); ++i)
        chain->_checkpoints.push_back(
            BuildGate(def.checkpoints[i], static_cast<int>(i), &chainGo->transform));
    // Filled in by BuildSpot through its reference parameter, so it may be read only after that
    // call.
    MeshRenderer* marking = nullptr;
    TruckTrailer* trailer = def.trailer ? BuildTrailer(def, index, root, chain) : nullptr;
    ParkingCheckpoint* spot = BuildSpot(def.spot, trailer != nullptr, &chainGo->transform, marking);
    // Null on a level without a trailer.
    spot->_trailer = trailer;
    chain->_checkpoints.push_back(spot);
    // The tow car is named only on trailer levels that ask for one; otherwise the level's own
    // default stays.
    if (trailer && !def.towCar.empty()) level->_towCarFile = Application::AssetPath("vehicles/" + def.towCar);
    GameObject* obstacles = GameObject::Create("Obstacles", root);
    for (size_t i = 0; i < def.obstacles.size(); ++i)
        BuildObstacle(def.obstacles[i], static_cast<int>(i), &obstacles->transform);

    GameObject* managerGo = GameObject::Create("Manager", root);
    managerGo->tag = "Manager";
    auto* manager = managerGo->AddComponent<ParkingManager>();
    manager->_checkpointManager = chain;
    manager->ParkRenderer = marking;
    // The time limit is written both here and into the level data below; a change to one has to be
    // made to the other.
    manager->minutes = def.minutes;
    manager->seconds = def.seconds;
    manager->clipLost = AudioClip::SynthCrash(1);
    auto* alarm = managerGo->AddComponent<AudioSource>();
    alarm->playOnAwake = false;
    alarm->clip = AudioClip::SynthCrash(0);
    manager->AlarmSound = alarm;
    level->_parkingManager = manager;
    level->_checkpointManager = chain;
    level->_levelData.Minutes = def.minutes;
    level->_levelData.Seconds = def.seconds;
    level->_levelData.TimeLimited = def.timed;
    level->_levelData.CheckpointsHandler = chain;
    level->_levelData.ParkingPlace = marking;
    // Returned switched off, and nothing here turns it on again: that is left to whoever runs the
    // level.
    root->SetActive(false);
    return level;
}

// Loads the definitions and fixes the index to play. The returned set has at least one level and
// an index inside the list, which BuildLevels relies on. The kind is used only in the log lines.
LevelSet LoadLevelSet(const std::string& levelsDir, const std::string& kind) {
    LevelSet set;
    // Every level of the list; a broken file is reported and a plain practice level stands in
    // its place, as does one practice level when the list is empty.
    LevelCatalog catalog = LevelCatalog::Load(levelsDir);
    // Positions in defs follow the catalog, so an index means the same level in both.
    for (int i = 0; i < catalog.Count(); ++i) set.defs.push_back(catalog.LevelAt(i, levelsDir));
    if (set.defs.empty()) set.defs.push_back(catalog.LevelAt(0, levelsDir));
    const int count = static_cast<int>(set.defs.size());
    // The shared level counter runs further than this list (to the last of all level kinds):
    // an index past it plays the last level, and is stored back so the stars, record and
    // completion keys written are those of the level played, and the level set-up finds it.
    int index = LevelUtils::GetCurrentLevelIndex();
    if (index < 0 || index >= count) {
        // With 12 levels, a stored index of 15 becomes 11, logged as level 12; a negative one
        // becomes 0.
        int clamped = index < 0 ? 0 : count - 1;
        Log::Warning("LevelID " + std::to_string(index) + " is outside the " + std::to_string(count) + " " +
                     kind + " levels; playing level " + std::to_string(clamped + 1));
        index = clamped;
        LevelUtils::SetCurrentLevelIndex(index);
    }
    set.index = index;
    const LevelDefinition& def = set.defs[static_cast<size_t>(index)];
    // An empty file name marks a level that did not come from disk.
    Log::Info(kind + " level " + std::to_string(index + 1) + " from " +
              (def.file.empty() ? "(built in)" : def.file));
    return set;
}

// Returns one entry per definition but builds only the one at set.index. Rewards get an entry for
// each level, while managers get just the played level's, so a level index is not valid for
// managers. Both vectors are appended to, not cleared.
std::vector<Level*> BuildLevels(const LevelSet& set, std::vector<ParkingManager*>& managers,
                                std::vector<int>& rewards) {
    std::vector<Level*> levels;
    const int count = static_cast<int>(set.defs.size());
    for (int i = 0; i < count; ++i) {
        rewards.push_back(set.defs[static_cast<size_t>(i)].reward);
        if (i != set.index) {
            // The null holds the place, so a level keeps its index in the list.
            levels.push_back(nullptr);
            continue;
        }
        levels.push_back(BuildLevel(set.defs[static_cast<size_t>(i)], i, count, set.carPark));
        managers.push_back(levels.back()->_parkingManager.Get());
    }
    return levels;
}

// Gathers the level list, car spawner, start event and HUD parts on one object, where LevelsSetup
// can reach them.
LevelsSetup* BuildLevelsSetup(const std::vector<Level*>& levels, const ParkingHud& hud) {
    GameObject* setupGo = GameObject::Create("LevelsSetup");
    auto* spawner = setupGo->AddComponent<InstantiateCar>();
    auto* levelStart = setupGo->AddComponent<Analytics::LevelStartEvent>();
    auto* setup = setupGo->AddComponent<LevelsSetup>();
    setup->_levelStart = levelStart;
    setup->_startingCountdown = hud.countdown;
    // Nulls are copied as well, so code reading _levels must expect gaps and can still use the
    // level index.
    for (Level* l : levels) setup->_levels.push_back(l);
    setup->_carSpawner = spawner;
    setup->_checkpointsPresenter = hud.presenter;
    return setup;
}

}  // namespace TarnGame::Scenes

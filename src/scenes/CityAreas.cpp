/*
 * Turns the city's area data into scenery and the trigger zones that switch it. BuildCityAreas
 * makes one root under the live group and hands it to a builder for each area present; each
 * builder creates its groups in the state they have before the player arrives, then passes them to
 * the component on its zone. The zone object sits outside the groups it switches, so hiding them
 * cannot switch the zone off as well. The port also borrows two groups from the live one, which
 * must already exist by then.
 */
#include "scenes/CityAreas.h"

#include <string>

#include "levels/CityAreas.h"
#include "levels/zones/CitytoPort.h"
#include "levels/zones/Confeti.h"
#include "levels/zones/citycoll.h"
#include "levels/zones/partcity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/SceneShapes.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

// `shown` is the state before the zone is entered; blocks added later under a hidden group stay
// hidden with it.
GameObject* Group(const std::string& name, GameObject* parent, bool shown) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(shown);
    return go;
}

// A box at `centre` (its middle), optionally solid.
GameObject* Block(const std::string& name, GameObject* parent, const Vec3& centre, const Vec3& size,
                  const Color& color, bool solid) {
    // The position is in world space whatever the parent, so callers give points worked out from
    // the area's centre; the collider matches the drawn box.
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetPosition(centre);
    SceneKit::AddMesh(go, MeshKit::Box(size), color);
    if (solid) SceneKit::AddBox(go, size, Vec3(0));
    return go;
}

GameObject* Zone(const std::string& name, GameObject* parent, const CityArea& area) {
    GameObject* go = GameObject::Create(name, parent);
    // The area's centre lies at ground level, so the box is raised by half its height: a size.y of
    // 10 puts the middle 5 above the centre and the underside level with it.
    go->transform.SetPosition(area.centre + Vec3(0, area.size.y * 0.5f, 0));
    SceneKit::AddBox(go, area.size, Vec3(0), true);
    return go;
}

void BuildPort(const CityArea& a, GameObject* root, GameObject* live) {
    GameObject* port = GameObject::Create("Port", root);
    const Vec3 c = a.centre;
    const float hx = a.size.x * 0.5f, hz = a.size.z * 0.5f;
    Block("Quay", port, c + Vec3(0, 0.01f, 0), {a.size.x, 0.02f, a.size.z}, Color(0.36f, 0.37f, 0.4f, 1),
          false);
    // Container stacks in rows along the quay, two or three high.
    const Color colors[] = {{0.75f, 0.2f, 0.15f, 1},
                            {0.15f, 0.4f, 0.7f, 1},
                            {0.2f, 0.6f, 0.3f, 1},
                            {0.85f, 0.6f, 0.15f, 1},
                            {0.5f, 0.5f, 0.55f, 1}};
    // The constant seed repeats the same stack heights on each build.
    Rng rng(19);
    int n = 0;
    // Rows of 12 m containers every 28 m leave 16 m between them. The stacks stop 30 m short of
    // the centre, clear of the airfield side: with hx = 100, x runs from -86 to -38 from the
    // centre in five stacks per row, and with hx of 44 or less there are none.
    for (float z = c.z - hz + 20; z < c.z + hz - 20; z += 28)
        for (float x = c.x - hx + 14; x < c.x - 30; x += 12) {
            // Truncation makes a draw of 0.4 one container and 2.7 three.
            const int high = 1 + static_cast<int>(rng.Range(0.0f, 3.0f));
            // `n` counts on across the stacks, so names stay unique and the colours cycle; centres
            // at 1.3, 3.9 and 6.5 set each container on the one below.
            for (int h = 0; h < high; ++h, ++n)
                Block("Container" + std::to_string(n), port, {x, 1.3f + 2.6f * static_cast<float>(h), z},
                      {2.5f, 2.6f, 12}, colors[n % 5], true);
        }
    // Two gantry cranes over the stacks.
    for (int i = 0; i < 2; ++i) {
        const float z = c.z - hz * 0.4f + static_cast<float>(i) * hz * 0.8f;
        GameObject* crane = GameObject::Create("Crane" + std::to_string(i), port);
        // The legs' x offsets average -12, the beam's own offset, so its 40 m overhang them by 4 m
        // at each end; legs reach 22 and the beam's underside is at 21.7, leaving no gap.
        for (float dx : {-28.0f, 4.0f})
            for (float dz : {-5.0f, 5.0f})
                Block("Leg", crane, {c.x + dx - hx * 0.3f, 11, z + dz}, {1.2f, 22, 1.2f},
                      Color(0.9f, 0.7f, 0.1f, 1), true);
        Block("Beam", crane, {c.x - 12 - hx * 0.3f, 22.5f, z}, {40, 1.6f, 12}, Color(0.9f, 0.7f, 0.1f, 1),
              false);
    }
    // The airfield beyond the stacks: shown while the player is in the port.
    GameObject* airfield = Group("Airfield", port, false);
    const float rx = c.x + hx * 0.55f;
    // The layers are stacked to avoid flicker between coplanar faces: quay top 0.02, runway top
    // 0.04, dash tops 0.06.
    Block("Runway", airfield, {rx, 0.03f, c.z}, {30, 0.02f, a.size.z - 20}, Color(0.18f, 0.18f, 0.2f, 1),
          false);
    for (float z = c.z - hz + 20; z < c.z + hz - 20; z += 20)
        Block("Dash", airfield, {rx, 0.05f, z}, {1, 0.02f, 10}, Color(0.95f, 0.95f, 0.95f, 1), false);
    GameObject* plane = GameObject::Create("Plane", airfield);
    plane->transform.SetPosition({rx, 0, c.z - hz * 0.5f});
    GameObject* body = GameObject::Create("Fuselage", plane);
    body->transform.SetLocalPosition({0, 3, 0});
    SceneKit::AddMesh(body, MeshKit::Cylinder(1.8f, 26, 20, Axis::Z), Color(0.92f, 0.93f, 0.95f, 1));
    SceneKit::AddBox(body, {3.6f, 3.6f, 26}, Vec3(0));
    // Block places in world space, so the plane's position is repeated here; the fuselage above
    // uses a local offset instead.
    Block("Wings", plane, {rx, 2.6f, c.z - hz * 0.5f + 1}, {28, 0.4f, 5}, Color(0.8f, 0.82f, 0.86f, 1),
          false);
    Block("Tail", plane, {rx, 6, c.z - hz * 0.5f - 11}, {0.4f, 5, 3.5f}, Color(0.15f, 0.4f, 0.7f, 1), false);
    Block("Tower", airfield, {rx + 22, 9, c.z + hz * 0.3f}, {5, 18, 5}, Color(0.8f, 0.8f, 0.78f, 1), true);
    Block("Cab", airfield, {rx + 22, 19.5f, c.z + hz * 0.3f}, {8, 3, 8}, Color(0.4f, 0.65f, 0.8f, 1), false);

    auto* zone = Zone("PortZone", port, a)->AddComponent<CitytoPort>();
    // Both groups are looked up by name; one that is absent reaches the zone as null.
    Transform* traffic = live ? live->transform.Find("Traffic") : nullptr;
    Transform* points = live ? live->transform.Find("LevelPoints") : nullptr;
    // The field called city gets the level points, not the whole city.
    zone->city = points ? points->gameObject() : nullptr;
    zone->traffic = traffic ? traffic->gameObject() : nullptr;
    zone->airport = airfield;
}

void BuildStuntYard(const CityArea& a, GameObject* root) {
    GameObject* yard = GameObject::Create("StuntYard", root);
    const float hx = a.size.x * 0.5f, hz = a.size.z * 0.5f;
    // Billboards on the south kerb: they block the chase camera's view of the ramps.
    GameObject* boards = Group("Billboards", yard, true);
    const Color faces[] = {{0.95f, 0.3f, 0.2f, 1}, {0.2f, 0.55f, 0.95f, 1}, {0.95f, 0.8f, 0.2f, 1}};
    int n = 0;
    for (float x = a.centre.x - hx + 20; x < a.centre.x + hx - 10; x += 55, ++n) {
        const float z = a.centre.z - hz + 1.5f;
        Block("Post", boards, {x, 3, z}, {0.3f, 6, 0.3f}, Color(0.3f, 0.3f, 0.32f, 1), false);
        Block("Board" + std::to_string(n), boards, {x, 6.5f, z}, {12, 4, 0.3f}, faces[n % 3], false);
    }
    // Stands along the north edge, filled once the player has come in.
    GameObject* stands = Group("Stands", yard, false);
    Rng rng(23);
    for (int i = 0; i < 3; ++i) {
        const float x = a.centre.x - hx * 0.6f + static_cast<float>(i) * hx * 0.6f;
        const float z = a.centre.z + hz - 8;
        for (int step = 0; step < 3; ++step) {
            // `y` is the step's height: 0.5, 1.5, 2.5. The step is centred at y/2 + 0.2, so its
            // top is y + 0.2, which is also the underside of the 0.9 m crowd strip centred at y +
            // 0.65.
            const float y = 0.5f + static_cast<float>(step);
            Block("Step", stands, {x, y * 0.5f + 0.2f, z + static_cast<float>(step) * 1.6f}, {30, y, 1.6f},
                  Color(0.6f, 0.6f, 0.62f, 1), true);
            // The crowd: a strip of colours along the step.
            for (int k = 0; k < 4; ++k)
                Block("Crowd", stands,
                      {x - 10.5f + 7.0f * static_cast<float>(k), y + 0.65f,
                       z + static_cast<float>(step) * 1.6f},
                      {6.6f, 0.9f, 0.5f},
                      Color(rng.Range(0.3f, 1.0f), rng.Range(0.2f, 0.9f), rng.Range(0.2f, 1.0f), 1), false);
        }
    }
    auto* zone = Zone("StuntZone", yard, a)->AddComponent<partcity>();
    zone->citypart1 = boards;
    zone->citypart2 = stands;
}

void BuildPlaza(const CityArea& a, GameObject* root) {
    GameObject* plaza = GameObject::Create("Plaza", root);
    // Stalls stand 14 m inside the plaza's edges, one at each corner; the banner below also
    // measures from this reduced half depth, which puts it 8 m inside the south edge.
    const float hx = a.size.x * 0.5f - 14, hz = a.size.z * 0.5f - 14;
    GameObject* market = Group("Market", plaza, false);
    GameObject* crates = Group("Crates", plaza, false);
    const Color roofs[] = {
        {0.9f, 0.25f, 0.25f, 1}, {0.25f, 0.55f, 0.9f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.3f, 0.75f, 0.35f, 1}};
    int n = 0;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const Vec3 at = a.centre + Vec3(sx * hx, 0, sz * hz);
            Block("Counter" + std::to_string(n), market, at + Vec3(0, 0.6f, 0), {4, 1, 2},
                  Color(0.55f, 0.4f, 0.25f, 1), true);
            Block("Roof" + std::to_string(n), market, at + Vec3(0, 2.6f, 0), {4.6f, 0.2f, 2.8f}, roofs[n % 4],
                  false);
            // sx * 3 pushes the crate outward from the centre, 0.5 m beyond the counter's end.
            Block("Crate" + std::to_string(n), crates, at + Vec3(sx * 3, 0.6f, 0), {1, 1, 1},
                  Color(0.62f, 0.42f, 0.2f, 1), false);
            ++n;
        }
    GameObject* banner = Group("Banner", plaza, false);
    for (float dx : {-8.0f, 8.0f})
        Block("Pole", banner, a.centre + Vec3(dx, 3.5f, -hz - 6), {0.3f, 7, 0.3f},
              Color(0.3f, 0.3f, 0.32f, 1), false);
    Block("Cloth", banner, a.centre + Vec3(0, 6, -hz - 6), {16, 2, 0.1f}, Color(0.85f, 0.2f, 0.5f, 1), false);
    auto* zone = Zone("PlazaZone", plaza, a)->AddComponent<citycoll>();
    zone->city = market;
    zone->container = crates;
    zone->level = banner;
}

void BuildConfetti(const LevelPose& pose, int index, GameObject* root) {
    GameObject* arch = GameObject::Create("Confetti" + std::to_string(index), root);
    // The parts below use local offsets, so this one pose moves and turns the whole arch.
    arch->transform.SetPositionAndRotation(pose.position, Quat(glm::radians(Vec3(0, pose.yaw, 0))));
    const Color frame(0.95f, 0.95f, 0.95f, 1);
    for (float dx : {-6.0f, 6.0f}) {
        GameObject* post = GameObject::Create("Post", arch);
        post->transform.SetLocalPosition({dx, 3, 0});
        SceneKit::AddMesh(post, MeshKit::Box({0.5f, 6, 0.5f}), frame);
        SceneKit::AddBox(post, {0.5f, 6, 0.5f}, Vec3(0));
    }
    GameObject* bar = GameObject::Create("Bar", arch);
    bar->transform.SetLocalPosition({0, 6.2f, 0});
    SceneKit::AddMesh(bar, MeshKit::Box({12.5f, 0.8f, 0.5f}), Color(0.95f, 0.3f, 0.6f, 1));
    GameObject* confetti = GameObject::Create("Confetti", arch);
    confetti->transform.SetLocalPosition({0, 6.5f, 0});
    confetti->transform.SetLocalRotation(Quat(glm::radians(Vec3(-90, 0, 0))));  // bursting upward
    const Color colors[] = {{1, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 1, 1}, {1, 0.9f, 0.2f, 1}, {0.5f, 1, 0.4f, 1}};
    for (const Color& col : colors) {
        GameObject* go = GameObject::Create("Bits", confetti);
        auto* p = go->AddComponent<ParticleSystem>();
        p->main.loop = false;
        p->main.playOnAwake = false;
        p->main.startLifetime = 3;
        p->main.startSpeed = 9;
        p->main.startSize = 0.25f;
        p->main.startColor = col;
        p->main.gravityModifier = 0.25f;
        p->main.drag = 0.6f;
        p->main.maxParticles = 120;
        // No rate, no looping and no play on awake: the bits stay away until something sets the
        // burst off.
        p->emission.rateOverTime = 0;
        p->shape.angle = 40;
        p->shape.radius = 5;
        p->colorOverLifetime.start = col;
    }
    GameObject* zoneGo = GameObject::Create("Zone", arch);
    // The zone spans the ground to 5 m, under the bar at 5.8, and its 11 m width fits between the
    // posts' inner faces 11.5 m apart.
    zoneGo->transform.SetLocalPosition({0, 2.5f, 0});
    SceneKit::AddBox(zoneGo, {11, 5, 3}, Vec3(0), true);
    zoneGo->AddComponent<Confeti>()->_confeti = confetti;
}

}  // namespace

void BuildCityAreas(const CityAreas& areas, GameObject* live) {
    GameObject* root = GameObject::Create("Areas", live);
    if (areas.port.present) BuildPort(areas.port, root, live);
    if (areas.stuntYard.present) BuildStuntYard(areas.stuntYard, root);
    if (areas.plaza.present) BuildPlaza(areas.plaza, root);
    for (size_t i = 0; i < areas.confetti.size(); ++i)
        BuildConfetti(areas.confetti[i], static_cast<int>(i), root);
}

}  // namespace TarnGame::Scenes

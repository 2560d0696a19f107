/*
 * Keeps each car's look and upgrades in the prefs and puts them on the built car. Colours have two
 * sets per car, the authored one and the player's; Stored falls back from the second to the first,
 * so the authored set should be written before a look is restored. LoadPlayerCar runs the
 * sequence: stats, upgrades, authored look, then Restore, which passes the stored look through
 * Preview to Apply. Preview shows a look without saving it; saving is a separate call to Store.
 */
#include "garage/menu/CarLoad.h"

#include <algorithm>
#include <cmath>

#include "flow/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_Customization.h"

namespace TarnGame::Menu {
using namespace TarnEngine;
namespace K = PrefsKeys;

// HSV has no alpha, so it is passed in; the windows use it for their glass value.
Color Hsv::ToColor(float alpha) const {
    Color c = Color::HSVToRGB(h, s, v);
    c.a = alpha;
    return c;
}
Hsv Hsv::From(const Color& c) {
    Hsv x;
    Color::RGBToHSV(c, x.h, x.s, x.v);
    return x;
}

namespace {

// Each channel falls back by itself, so a set with only H stored takes S and V from fallback.
// Stored values outside 0..1 are pulled back: 1.4 becomes 1.
Hsv ReadSet(std::string_view set, int i, bool authored, const Hsv& fallback) {
    Hsv x;
    x.h = PlayerPrefs::GetFloat(K::ColourChannel(set, 'H', i, authored), fallback.h);
    x.s = PlayerPrefs::GetFloat(K::ColourChannel(set, 'S', i, authored), fallback.s);
    x.v = PlayerPrefs::GetFloat(K::ColourChannel(set, 'V', i, authored), fallback.v);
    x.h = std::clamp(x.h, 0.0f, 1.0f), x.s = std::clamp(x.s, 0.0f, 1.0f), x.v = std::clamp(x.v, 0.0f, 1.0f);
    return x;
}
void WriteSet(std::string_view set, int i, bool authored, const Hsv& x) {
    PlayerPrefs::SetFloat(K::ColourChannel(set, 'H', i, authored), x.h);
    PlayerPrefs::SetFloat(K::ColourChannel(set, 'S', i, authored), x.s);
    PlayerPrefs::SetFloat(K::ColourChannel(set, 'V', i, authored), x.v);
}
// The stored set when its H key exists, else the authored one.
Hsv Lookup(std::string_view set, int i, const Hsv& authored) {
    // H alone can stand for the player's set because WriteSet writes all three channels together.
    return PlayerPrefs::HasKey(K::ColourChannel(set, 'H', i, false)) ? ReadSet(set, i, false, authored)
                                                                     : ReadSet(set, i, true, authored);
}

void Tint(GameObject* go, size_t slot, const Color& c) {
    if (!go) return;
    auto* r = go->GetComponent<MeshRenderer>();
    // The colour goes into the material object itself, so another renderer holding the same
    // material changes with it. A missing renderer, slot or material is ignored.
    if (r && slot < r->sharedMaterials.size() && r->sharedMaterials[slot])
        r->sharedMaterials[slot]->SetColor(c);
}

GameObject* Child(GameObject* root, std::string_view path) {
    Transform* t = root->transform.Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

CarLookData CarLookData::Defaults(int i) {
    // The struct's initial colours are the fallback, so a car whose authored look was never stored
    // still gets a complete one.
    CarLookData d;
    d.body = ReadSet(K::BodyColour, i, true, d.body);
    d.window = ReadSet(K::WindowColour, i, true, d.window);
    d.neon = ReadSet(K::NeonColour, i, true, d.neon);
    return d;
}

void CarLookData::StoreDefaults(int i, const CarLookData& a) {
    WriteSet(K::BodyColour, i, true, a.body);
    WriteSet(K::WindowColour, i, true, a.window);
    WriteSet(K::NeonColour, i, true, a.neon);
}

CarLookData CarLookData::Stored(int i) {
    // Colours come in layers: struct values, then the authored set, then the player's. Glass and
    // neon state fall back to the struct's values; rim, ride height and camber fall back to 0.
    CarLookData a = Defaults(i);
    CarLookData x = a;
    x.body = Lookup(K::BodyColour, i, a.body);
    x.window = Lookup(K::WindowColour, i, a.window);
    x.neon = Lookup(K::NeonColour, i, a.neon);
    // The lower limit keeps the windows from turning fully transparent.
    x.glass = std::clamp(PlayerPrefs::GetFloat(K::Indexed(K::Glass, i), a.glass), 0.05f, 1.0f);
    x.neonOn = PlayerPrefs::GetInt(K::Indexed(K::IsNOn, i), a.neonOn ? 1 : 0) != 0;
    x.wheel = PlayerPrefs::GetInt(K::Indexed(K::Wheel, i), 0);
    // In C++ % keeps the sign, hence the second step: with 15 rims, -1 becomes 14 and 16 becomes
    // 1.
    x.wheel = ((x.wheel % RimCount) + RimCount) % RimCount;
    x.collapse = std::clamp(PlayerPrefs::GetFloat(K::Indexed(K::Collapse, i), 0), -MaxCollapse, MaxCollapse);
    x.camber = std::clamp(PlayerPrefs::GetFloat(K::Indexed(K::Camber, i), 0), 0.0f, 1.0f);
    return x;
}

void CarLookData::Store(int i) const {
    // The false flag selects the player's set; the authored colours stay untouched and remain
    // available through Defaults.
    WriteSet(K::BodyColour, i, false, body);
    WriteSet(K::WindowColour, i, false, window);
    WriteSet(K::NeonColour, i, false, neon);
    PlayerPrefs::SetFloat(K::Indexed(K::Glass, i), glass);
    PlayerPrefs::SetInt(K::Indexed(K::IsNOn, i), neonOn ? 1 : 0);
    PlayerPrefs::SetInt(K::Indexed(K::Wheel, i), wheel);
    PlayerPrefs::SetFloat(K::Indexed(K::Collapse, i), collapse);
    PlayerPrefs::SetFloat(K::Indexed(K::Camber, i), camber);
}

// Fifteen rim finishes: chrome, silver, graphite, black, white, gold, bronze, copper, red,
// orange, lime, teal, blue, violet, pink.
Color CarLookData::RimColor(int wheel) {
    static const Color rims[RimCount] = {
        {0.72f, 0.73f, 0.75f, 1}, {0.85f, 0.86f, 0.88f, 1}, {0.3f, 0.31f, 0.33f, 1}, {0.06f, 0.06f, 0.07f, 1},
        {0.95f, 0.95f, 0.95f, 1}, {0.92f, 0.74f, 0.25f, 1}, {0.6f, 0.4f, 0.2f, 1},   {0.78f, 0.45f, 0.3f, 1},
        {0.85f, 0.1f, 0.08f, 1},  {0.98f, 0.5f, 0.1f, 1},   {0.55f, 0.9f, 0.2f, 1},  {0.1f, 0.7f, 0.7f, 1},
        {0.15f, 0.35f, 0.9f, 1},  {0.5f, 0.25f, 0.85f, 1},  {0.95f, 0.4f, 0.7f, 1}};
    // Wrapped again because a look handed to Preview need not have come through Stored.
    return rims[((wheel % RimCount) + RimCount) % RimCount];
}

// Finds the parts by name below root and skips those a model lacks. Every value is assigned, not
// added, so a look can be applied again and again, as a preview needs, without building up.
void CarLoad::Apply(GameObject* root, const CarLookData& look) {
    if (!root) return;
    Tint(Child(root, "Body"), 0, look.body.ToColor());
    Tint(Child(root, "Windows"), 0, look.window.ToColor(look.glass));
    // Ride height: everything the body carries moves, the wheels stay on the ground.
    for (const char* part : {"Body", "Windows", "Cargo", "Lights"})
        if (GameObject* p = Child(root, part)) {
            Vec3 lp = p->transform.localPosition();
            // Replaces the part's own local y; x and z are kept.
            lp.y = look.collapse;
            p->transform.SetLocalPosition(lp);
        }
    if (GameObject* wheels = Child(root, "Wheels"))
        for (Transform* anchor : wheels->transform.children()) {
            GameObject* model = Child(anchor->gameObject(), "Model");
            // The rim is material slot 1 of the wheel model. Tint accepts null, so the check for a
            // missing model can follow.
            Tint(model, 1, CarLookData::RimColor(look.wheel));
            if (!model) continue;
            // The wheels lean their tops in: left wheels turn one way, right ones the other.
            const bool left = anchor->localPosition().x < 0;
            Vec3 e = model->transform.localEulerAngles();
            // Camber 0.5 gives -15 degrees on the left and 15 on the right. CarUpgrades::ApplyTo
            // uses the same factor of 30, so change both together or the drawn lean and the
            // controller's camber drift apart.
            e.z = (left ? -30.0f : 30.0f) * look.camber;
            model->transform.SetLocalEulerAngles(e);
        }
    GameObject* neon = Child(root, "Neon");
    // Built only when neon is first switched on; a car that never uses it carries no extra
    // objects.
    if (!neon && look.neonOn) {
        neon = GameObject::Create("Neon", &root->transform);
        neon->transform.SetLocalPosition({0, 0.06f, 0});
        auto mat = Material::Create("Neon", ShaderKind::Unlit, look.neon.ToColor());
        neon->AddComponent<MeshFilter>(MeshKit::Plane(1.9f, 4.2f, 1, 1, 1));
        neon->AddComponent<MeshRenderer>(mat);
        GameObject* glow = GameObject::Create("Glow", &neon->transform);
        glow->transform.SetLocalPosition({0, 0.1f, 0});
        auto* l = glow->AddComponent<Light>(LightType::Point);
        l->range = 4;  // m
        l->intensity = 1.6f;
    }
    // Runs for a new and an existing Neon alike, so a colour change reaches both; switched off, it
    // is hidden and kept for later.
    if (neon) {
        neon->SetActive(look.neonOn);
        Tint(neon, 0, look.neon.ToColor());
        // The light has its own colour and does not take it from the plane's material.
        if (Transform* g = neon->transform.Find("Glow"))
            if (auto* l = g->gameObject()->GetComponent<Light>()) l->color = look.neon.ToColor();
    }
}

void CarLoad::LoadPlayerCar(Tarn_CarController* car) {
    if (!Tarn_Customization::CheckVehicle(car)) return;
    Tarn_Customization::LoadStats(car);
    // A negative stored index is treated as car 0.
    const int index = std::max(0, PlayerPrefs::GetInt(std::string(K::CarIndex), 0));
    // The upgrades multiply the values the car has at this moment, so LoadStats has to come
    // before.
    CarUpgrades::ApplyTo(car, index);
    GameObject* root = car->gameObject();
    auto* load = root->GetComponent<CarLoad>();
    // Only a new component samples the body paint. On a later call the car may already wear the
    // player's colour, which must not be taken for the authored one.
    if (!load) {
        load = root->AddComponent<CarLoad>();
        // A car just built carries its authored look.
        if (GameObject* body = Child(root, "Body"))
            if (auto* r = body->GetComponent<MeshRenderer>();
                r && !r->sharedMaterials.empty() && r->sharedMaterials[0])
                load->_authored.body = Hsv::From(r->sharedMaterials[0]->color());
    }
    // Set before the lines below, which read and write the prefs of this index.
    load->_index = index;
    // The body's H key marks the whole authored look as stored, since StoreDefaults writes all
    // three colours at once.
    if (!PlayerPrefs::HasKey(K::ColourChannel(K::BodyColour, 'H', index, true)))
        CarLookData::StoreDefaults(index, load->_authored);
    load->Restore();
}

void CarLoad::Start() {
    // The authored look is written once, from the car's setup, and never from a repainted car.
    if (!PlayerPrefs::HasKey(K::ColourChannel(K::BodyColour, 'H', _index, true)))
        CarLookData::StoreDefaults(_index, _authored);
    // Harmless after LoadPlayerCar: the key then exists, and the same stored look is simply
    // applied again.
    Restore();
}

void CarLoad::Preview(const CarLookData& look) {
    // Kept in memory only; nothing here touches the prefs.
    _shown = look;
    Apply(gameObject(), look);
}

// Reads the prefs afresh, so a previewed look that was not stored is dropped.
void CarLoad::Restore() {
    Preview(CarLookData::Stored(_index));
}

CarUpgrades CarUpgrades::Stored(int i) {
    auto level = [i](std::string_view key) {
        // A level that was never stored counts as 0, and one outside 0..MaxLevel is moved to the
        // nearer end.
        return std::clamp(PlayerPrefs::GetInt(K::Indexed(key, i), 0), 0, MaxLevel);
    };
    // Filled by position, so this order must follow the struct's fields.
    return {level(K::Engine), level(K::Speed), level(K::Brake)};
}

void CarUpgrades::ApplyTo(Tarn_CarController* car, int i) {
    if (!Tarn_Customization::CheckVehicle(car)) return;
    const CarUpgrades u = Stored(i);
    // Each level adds 8% of the base to torque and brake but 3% to top speed: at speed level 1, a
    // maxspeed of 200 becomes 206. Level 0 leaves the values as they are.
    Tarn_Customization::SetMaximumTorque(car, car->maxEngineTorque * (1 + 0.08f * u.engine));
    Tarn_Customization::SetMaximumSpeed(car, car->maxspeed * (1 + 0.03f * u.speed));
    Tarn_Customization::SetMaximumBrake(car, car->brakeTorque * (1 + 0.08f * u.brake));
    const CarLookData look = CarLookData::Stored(i);
    // Stored has limited camber to 0..1, so the angle passed on lies between 0 and 30.
    Tarn_Customization::SetFrontCambers(car, 30 * look.camber);
    Tarn_Customization::SetRearCambers(car, 30 * look.camber);
}

}  // namespace TarnGame::Menu

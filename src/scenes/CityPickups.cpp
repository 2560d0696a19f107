/*
 * Builds the collectable coins and cash, the breakable props and the HUD that reports them, then
 * connects them through component pointers and the GameplayEvents hub. A pickup carries an amount
 * and a clip index; the hub's sound event leads to one shared emitter, which holds the clips. The
 * coins are also listed in a tracker that owns the counter and the milestone banner and is passed
 * on to the shop. For video-paid cash the hub raises an offer panel, and the player's choice or
 * the ad's outcome goes back to the hub as a yes or no.
 */
#include "scenes/CityPickups.h"

#include <string>

#include "ads/ArrowPointer.h"
#include "ads/rewarded/RewardedConstraint.h"
#include "garage/DollarsText.h"
#include "garage/ui/UniqueId.h"
#include "levels/CityPickups.h"
#include "levels/GameplayEvents.h"
#include "levels/pickups/BreakableObject.h"
#include "levels/pickups/CoinsTracker.h"
#include "levels/pickups/Collectable.h"
#include "levels/pickups/CollectibleText.h"
#include "levels/pickups/RewardedDollar.h"
#include "levels/pickups/SoundEmitter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/CityObstacles.h"
#include "scenes/CityShop.h"
#include "scenes/SceneShapes.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

// Positions in the emitter's _clips list filled by BuildCityPickups; change the order there and
// here together, or coins and notes swap sounds.
constexpr int CoinClip = 0, DollarClip = 1;

// The one anchor value is used for all three points of the rect, so `pos` is measured from a point
// of the parent to the same point of the label. With anchor {1, 0.5} and pos {-16, 0} the label's
// right edge sits 16 units inside the parent's right edge.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
            const Vec2& anchor, const Vec2& pos, const Vec2& box, const Color& color = Color::White()) {
    Text* t = UiFactory::CreateText(name, parent, text, size, color, TextAnchor::MiddleCenter);
    t->bold = true;
    t->rectTransform()->Set(anchor, anchor, anchor, pos, box);
    return t;
}

// Pinned by its own top right corner, so `pos` is the gap to the canvas corner. The coin band at
// -136 is 64 high and ends at -200, which leaves 10 units before the dollar band at -210.
GameObject* Band(GameObject* ui, const std::string& name, const Vec2& pos, const Vec2& size) {
    Image* band = UiFactory::CreatePanel(name, ui, {1, 1}, pos, size, Color(0.05f, 0.06f, 0.09f, 0.7f), 16);
    band->rectTransform()->Set({1, 1}, {1, 1}, {1, 1}, pos, size);
    band->raycastTarget = false;
    return band->gameObject();
}

// A trigger the car drives through, on its own object at `at`.
GameObject* PickupObject(const std::string& name, GameObject* parent, const Vec3& at, float radius) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetPosition(at);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    return go;
}

// A prop on a joint to the world that breaks when a car hits it hard enough.
void Breakable(GameObject* parent, const std::string& name, const Vec3& at, const Quat& rot, const Vec3& size,
               float massKg, float breakForceN, const Color& color) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.SetPositionAndRotation(at, rot);
    SceneKit::AddMesh(go, MeshKit::Box(size), color);
    SceneKit::AddBox(go, size, Vec3(0));
    go->AddComponent<Rigidbody>()->SetMass(massKg);
    auto* joint = go->AddComponent<ConfigurableJoint>();
    // All six axes are locked, so the prop stands rigid until the joint gives way.
    for (int axis = 0; axis < 6; ++axis) joint->SetMotion(axis, ConfigurableJointMotion::Locked);
    // One number serves as both limits: a fence panel's 2500 is its force limit and its torque
    // limit.
    joint->breakForce = breakForceN;
    joint->breakTorque = breakForceN;
    go->AddComponent<BreakableObject>()->_destroyDelay = 8;
}

// Expands each authored entry into three separate props. The authored height is dropped, and the
// offsets are turned by the entry's yaw so that the group keeps its shape in any direction. The
// counter runs across both kinds, so a fence followed by a stack gives Fence0 to Fence2, then
// Crate3 to Crate5.
void BuildBreakables(const CityPickups& p, GameObject* root) {
    GameObject* container = GameObject::Create("Breakables", root);
    int n = 0;
    for (const CityBreakable& b : p.breakables) {
        const Quat rot(glm::radians(Vec3(0, b.pose.yaw, 0)));
        const Vec3 at{b.pose.position.x, 0, b.pose.position.z};
        if (b.fence) {
            // Panels 2 m long at a 2.1 m pitch: centres at -2.1, 0 and 2.1, with 0.1 m gaps so
            // that neighbours don't touch. A centre height of 0.6 puts the 1.2 m panel's foot on
            // the ground.
            for (int i = -1; i <= 1; ++i)
                Breakable(container, "Fence" + std::to_string(n++), at + rot * Vec3(i * 2.1f, 0.6f, 0), rot,
                          {2, 1.2f, 0.12f}, 25, 2500, Color(0.95f, 0.95f, 0.92f, 1));
        } else {
            // Two crates side by side and one on top.
            const Vec3 slots[] = {{-0.55f, 0.5f, 0}, {0.55f, 0.5f, 0}, {0, 1.5f, 0}};
            // The 1 m cubes at -0.55 and 0.55 leave a 0.1 m gap, and the top one spans 1 to 2 m in
            // height. Each has its own joint, so the top crate is held by that joint and not just
            // by the two below.
            for (const Vec3& s : slots)
                Breakable(container, "Crate" + std::to_string(n++), at + rot * s, rot, Vec3(1), 30, 2000,
                          Color(0.62f, 0.42f, 0.2f, 1));
        }
    }
}

}  // namespace

void BuildCityPickups(const CityPickups& p, GameObject* parent) {
    GameObject* root = GameObject::Create("Pickups", parent);
    // May be null. The objects are still built then, but the sound listener is skipped here and
    // the offer's wiring at the end.
    GameplayEvents* hub = GameplayEvents::Instance();

    // The pickups' sounds, played through the hub.
    GameObject* soundGo = GameObject::Create("PickupSounds", root);
    auto* source = soundGo->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* emitter = soundGo->AddComponent<SoundEmitter>();
    emitter->_source = source;
    emitter->_clips = {SoundEmitter::Chime(1320), SoundEmitter::Chime(880)};
    if (hub) hub->_emitSound.AddAuthored(emitter, [emitter](const AudioData& d) { emitter->EmitSound(d); });

    // The HUD: counters under the garage button, the "+$N" popup, the milestone banner.
    Canvas* canvas = UiFactory::CreateCanvas("PickupCanvas", 30);
    GameObject* ui = canvas->gameObject();
    GameObject* coinBand = Band(ui, "CoinsBand", {-30, -136}, {300, 64});
    // Icon and value share the 300 units without overlapping: the icon covers 14 to 124 and the
    // value 124 to 284.
    Label(coinBand, "Icon", "COINS", 26, {0, 0.5f}, {14, 0}, {110, 56}, Color(1, 0.82f, 0.2f, 1));
    Text* coinText = Label(coinBand, "Value", "", 36, {1, 0.5f}, {-16, 0}, {160, 56});
    GameObject* dollarBand = Band(ui, "DollarsBand", {-30, -210}, {300, 64});
    Label(dollarBand, "Icon", "$", 36, {0, 0.5f}, {14, 0}, {60, 56}, Color(0.55f, 0.95f, 0.45f, 1));
    Text* dollarText = Label(dollarBand, "Value", "", 36, {1, 0.5f}, {-16, 0}, {200, 56});
    auto* dollars = dollarBand->AddComponent<Menu::DollarsText>();
    dollars->_text = dollarText;

    Image* flash = UiFactory::CreatePanel("CoinFlash", coinBand, {0.5f, 0.5f}, {0, 0}, {300, 64},
                                          Color(1, 0.82f, 0.2f, 0.35f), 16);
    // Stretching replaces the size given above, so the flash follows its band.
    flash->rectTransform()->Stretch();
    flash->raycastTarget = false;
    flash->gameObject()->SetActive(false);

    Image* banner = UiFactory::CreatePanel("MilestoneBanner", ui, {0.5f, 0.62f}, {0, 0}, {900, 110},
                                           Color(0.85f, 0.6f, 0.1f, 0.92f), 22);
    banner->raycastTarget = false;
    Text* bannerText = Label(banner->gameObject(), "Text", "", 46, {0.5f, 0.5f}, {0, 0}, {880, 100});
    banner->gameObject()->SetActive(false);

    GameObject* popupGo =
        UiFactory::CreateElement("CashPopup", ui, {0.5f, 0.5f}, {0, 120}, {500, 100})->gameObject();
    auto* group = popupGo->AddComponent<CanvasGroup>();
    Text* popupText =
        Label(popupGo, "Value", "", 64, {0.5f, 0.5f}, {0, 0}, {500, 100}, Color(0.55f, 0.95f, 0.45f, 1));
    // Placed on the canvas object, not on the popup it drives, so it doesn't depend on the popup
    // being active.
    auto* cash = ui->AddComponent<CollectibleText>();
    cash->_valueText = popupText;
    cash->_valuePanel = popupGo->GetComponent<RectTransform>();
    cash->_valueGroup = group;

    // Coins along the lanes.
    GameObject* coins = GameObject::Create("Coins", root);
    // Must exist before the coin loop, which adds to its list, and before BuildCityShop, which
    // receives it. It sits on the band, so the flash and the banner can be hidden without
    // disabling it.
    auto* tracker = coinBand->AddComponent<CoinsTracker>();
    tracker->_coinsText = coinText;
    tracker->_coinsCollectedStepAmount = p.milestoneStep;
    tracker->_notifyPanel = flash->gameObject();
    tracker->_notifyTime = 0.4f;
    tracker->_milestonePanel = banner->gameObject();
    tracker->_milestoneText = bannerText;
    tracker->_milestoneTemplate = "{0} COINS!";
    // The cylinder's axis is Z, so the coin stands on edge. Mesh and material are made once and
    // shared by the coins.
    auto coinMesh = MeshKit::Cylinder(0.45f, 0.08f, 24, Axis::Z);
    auto coinMaterial = Material::Create("Coin", ShaderKind::Unlit, Color(1, 0.8f, 0.15f, 1));
    int index = 0;
    for (const CityCoinRow& row : p.coinRows) {
        for (int i = 0; i < row.count; ++i) {
            // Spreads the row evenly with a coin on both ends: five coins get 0, 0.25, 0.5, 0.75
            // and 1. A single coin goes at `from`, which also avoids dividing by zero; a count of
            // zero places none.
            const float f = row.count > 1 ? static_cast<float>(i) / static_cast<float>(row.count - 1) : 0.0f;
            GameObject* go =
                PickupObject("Coin" + std::to_string(index++), coins, glm::mix(row.from, row.to, f), 1.1f);
            // The mesh and its ArrowPointer are on a child, so moving the model leaves the trigger
            // sphere where it was authored.
            GameObject* model = GameObject::Create("Model", go);
            model->AddComponent<MeshFilter>(coinMesh);
            model->AddComponent<MeshRenderer>(coinMaterial);
            model->AddComponent<Ads::ArrowPointer>()->Amp = 0.12f;
            auto* coin = go->AddComponent<Coin>();
            coin->Amount = p.coinValue;
            coin->_collectSound.clipIndex = CoinClip;
            tracker->_coins.push_back(coin);
        }
    }

    // Dollar notes and video-paid cash.
    GameObject* notes = GameObject::Create("Dollars", root);
    auto noteMesh = MeshKit::Box({1.1f, 0.06f, 0.55f});
    auto noteMaterial = Material::Create("Dollar", ShaderKind::Unlit, Color(0.35f, 0.85f, 0.4f, 1));
    auto arrowMaterial = Material::Create("CashArrow", ShaderKind::Unlit, Color(1, 0.4f, 0.85f, 1));
    index = 0;
    for (const CityDollarPickup& d : p.dollars) {
        GameObject* go = PickupObject("Dollar" + std::to_string(index++), notes, d.position, 1.3f);
        GameObject* model = GameObject::Create("Model", go);
        // Scales the model alone: a rewarded note is 1.76 m long instead of 1.1, while its trigger
        // radius stays 1.3.
        model->transform.SetLocalScale(Vec3(d.rewarded ? 1.6f : 1.0f));
        model->AddComponent<MeshFilter>(noteMesh);
        model->AddComponent<MeshRenderer>(noteMaterial);
        model->AddComponent<Ads::ArrowPointer>()->Amp = 0.1f;
        // Both kinds are handled through the Collectable base, so amount and sound are set once
        // after the branch.
        Collectable* pickup = nullptr;
        if (d.rewarded) {
            // The arrow over video-paid cash.
            GameObject* arrow = GameObject::Create("Arrow", go);
            arrow->transform.SetLocalPosition({0, 3.1f, 0});
            arrow->transform.SetLocalRotation(Quaternion::Euler(180, 0, 0));  // tip down
            arrow->AddComponent<MeshFilter>(MeshKit::Cone(0.45f, 0.9f));
            arrow->AddComponent<MeshRenderer>(arrowMaterial);
            arrow->AddComponent<Ads::ArrowPointer>();
            pickup = go->AddComponent<RewardedDollar>();
        } else {
            pickup = go->AddComponent<Dollar>();
        }
        pickup->Amount = d.amount;
        pickup->_collectSound.clipIndex = DollarClip;
    }
    BuildBreakables(p, root);
    BuildCityObstacles(p, root);
    BuildCityShop(p, tracker);

    // The rewarded-cash offer the hub shows while the car stands in video-paid cash.
    Image* offer = UiFactory::CreatePanel("CashOffer", ui, {0.5f, 0.3f}, {0, 0}, {900, 220},
                                          Color(0.06f, 0.08f, 0.12f, 0.92f), 24);
    Label(offer->gameObject(), "Text", "WATCH A VIDEO FOR THE CASH?", 44, {0.5f, 1}, {0, -50}, {860, 70});
    Button* watch = UiFactory::CreateButton("Watch", offer->gameObject(), "WATCH", {0.5f, 0}, {170, 30},
                                            {300, 90}, Color(0.95f, 0.55f, 0.1f, 1));
    Button* no = UiFactory::CreateButton("No", offer->gameObject(), "NO", {0.5f, 0}, {-170, 30}, {260, 90},
                                         Color(0.3f, 0.32f, 0.38f, 1));
    offer->gameObject()->SetActive(false);
    // A sibling of the offer panel, not a child: the panel is hidden before the ad starts, and the
    // gate must stay active to report the result.
    GameObject* gateGo = GameObject::Create("CashReward", ui);
    gateGo->AddComponent<UI::UniqueId>()->Id = "CityCash";
    auto* gate = gateGo->AddComponent<Ads::RewardedConstraint>();
    // Each pile of cash has to be paid for by its own view.
    gate->_rememberResult = false;
    gate->_screenName = "CityCash";
    // Without a hub nothing could show the offer or take its answer, so the panel stays hidden and
    // its buttons get no handlers.
    if (!hub) return;
    GameObject* offerGo = offer->gameObject();
    hub->_activateRewardedPrompt.AddAuthored(offerGo, [offerGo] { offerGo->SetActive(true); });
    hub->_deactivateRewardedPrompt.AddAuthored(offerGo, [offerGo] { offerGo->SetActive(false); });
    // Sends no answer itself; that comes later from one of the two gate handlers below.
    watch->onClick.AddAuthored(gate, [gate, offerGo] {
        offerGo->SetActive(false);
        gate->WatchAd();
    });
    // The hub is looked up again when the ad ends instead of being captured, since it may be gone
    // by then.
    gate->AdFinished.Subscribe([] {
        if (GameplayEvents* h = GameplayEvents::Instance()) h->SendRewardedResponse(true);
    });
    gate->_adWatchFailed.AddAuthored(gate, [] {
        if (GameplayEvents* h = GameplayEvents::Instance()) h->SendRewardedResponse(false);
    });
    // Refusing is answered at once with false, the same reply as a failed ad, so the hub isn't
    // left waiting.
    no->onClick.AddAuthored(offerGo, [offerGo] {
        offerGo->SetActive(false);
        if (GameplayEvents* h = GameplayEvents::Instance()) h->SendRewardedResponse(false);
    });
}

}  // namespace TarnGame::Scenes

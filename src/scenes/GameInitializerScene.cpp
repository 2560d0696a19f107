// The first scene: the long-lived services, the boot sequence and the loading slideshow.
#include <cmath>

#include "ads/AdInitializer.h"
#include "ads/ConsentService.h"
#include "ads/IronSourceFactory.h"
#include "analytics/AmplitudeService.h"
#include "analytics/ByteBrewService.h"
#include "analytics/FirstLaunchAnalyticsEvent.h"
#include "analytics/SingularService.h"
#include "scenes/Bootstrapper.h"
#include "flow/GameInitializer.h"
#include "flow/InternetConnection.h"
#include "flow/RetryConnectionPopup.h"
#include "flow/StateManagementHelper.h"
#include "flow/LevelButtonState.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneCatalog.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"

namespace {
using namespace TarnEngine;
using namespace TarnGame;

// Three generated pictures: a sunset road, a night city, a mountain pass.
SpritePtr Picture(int kind) {
    return Sprite::Generate(480, 270, [kind](float u, float v) {
        Color sky, ground;
        switch (kind) {
            case 0: sky = Color::Lerp({0.98f, 0.55f, 0.25f, 1}, {0.35f, 0.2f, 0.45f, 1}, v); break;
            case 1: sky = Color::Lerp({0.05f, 0.07f, 0.18f, 1}, {0.01f, 0.01f, 0.05f, 1}, v); break;
            default: sky = Color::Lerp({0.65f, 0.8f, 0.95f, 1}, {0.25f, 0.45f, 0.8f, 1}, v); break;
        }
        const float horizon = 0.42f;
        if (kind == 2 && v > horizon && v < horizon + 0.06f + 0.14f * std::fabs(std::sin(u * 7.0f + 0.6f)))
            return Color::Lerp({0.3f, 0.42f, 0.35f, 1}, {0.45f, 0.55f, 0.62f, 1}, (v - horizon) / 0.2f);  // ridges
        if (kind == 1 && v < 0.75f && v > 0.38f) {  // skyline with lit windows
            float block = std::floor(u * 18.0f);
            float top = 0.45f + 0.3f * std::fabs(std::sin(block * 1.7f));
            if (v < top) {
                bool window = std::fmod(u * 180.0f, 2.0f) < 0.8f && std::fmod(v * 90.0f, 2.0f) < 0.9f;
                return window ? Color(0.95f, 0.8f, 0.4f, 1) : Color(0.08f, 0.09f, 0.14f, 1);
            }
        }
        if (v > horizon) return sky;
        // Road in perspective: a wedge toward the centre with a dashed line.
        float d = (horizon - v) / horizon;  // 0 at the horizon, 1 at the bottom
        float half = 0.03f + 0.45f * d;
        float x = std::fabs(u - 0.5f);
        ground = kind == 1 ? Color(0.06f, 0.06f, 0.08f, 1) : Color(0.3f, 0.45f, 0.22f, 1);
        if (x < half) {
            bool dash = x < 0.006f + 0.01f * d && std::fmod(d * 12.0f, 1.0f) < 0.5f;
            return dash ? Color(0.95f, 0.9f, 0.6f, 1) : Color(0.22f, 0.22f, 0.24f, 1);
        }
        return ground;
    });
}

GameObject* Service(const std::string& name) { return GameObject::Create(name); }

// Runs the connectivity check once the scene is up; the retry popup reacts to its answer.
class BootConnectionCheck : public Component {
public:
    void Start() override { Check(); }
    void Check() { StartRoutine(InternetConnection::CheckInternet()); }
};

// Over the slideshow, never in its way: the boot goes on to the garage whatever it answers,
// because every level plays offline.
void AddRetryConnectionPopup(BootConnectionCheck* check) {
    Canvas* canvas = SceneKit::AddCanvas("ConnectionCanvas", 20);
    Image* panel = UiFactory::CreatePanel("RetryConnectionPopup", canvas->gameObject(), {0.5f, 0.18f}, {0, 0},
                                          {980, 230}, Color(0.1f, 0.11f, 0.15f, 0.92f), 24);
    GameObject* popup = panel->gameObject();
    Text* caption = UiFactory::CreateText("Caption", popup, "No internet connection", 46, Color(1, 1, 1, 1));
    caption->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {900, 70});
    Ref<BootConnectionCheck> checkRef(check);
    Button* retry = UiFactory::CreateButton("Retry", popup, "Retry", {0.5f, 0.3f}, {-200, 0}, {340, 90},
                                            Color(0.95f, 0.55f, 0.1f, 1));
    retry->onClick.AddAuthored(retry, [checkRef] {
        if (BootConnectionCheck* c = checkRef.Get()) c->Check();
    });
    auto* component = popup->AddComponent<Menu::RetryConnectionPopup>();
    Button* later = UiFactory::CreateButton("PlayOffline", popup, "Play offline", {0.5f, 0.3f}, {200, 0}, {340, 90},
                                            Color(0.3f, 0.33f, 0.4f, 1));
    Ref<Menu::RetryConnectionPopup> popupRef(component);
    later->onClick.AddAuthored(later, [popupRef] {
        if (auto* p = popupRef.Get()) p->DisablePopUp();
    });
}

void BuildGameInitializer(SceneBuild&) {
    // Long-lived services: they register themselves on creation; copies from a later visit
    // to this scene destroy themselves.
    Service("ConsentService")->AddComponent<Ads::ConsentService>();
    GameObject* ads = Service("AdInitializer");
    ads->AddComponent<Ads::IronSourceFactory>();
    ads->AddComponent<Ads::AdInitializer>();
    Service("AmplitudeService")->AddComponent<Menu::AmplitudeService>();
    Service("ByteBrewService")->AddComponent<Game::Attribution::ByteBrewService>();
    Service("SingularService")->AddComponent<Attribution::SingularService>();
    Service("StateManagementHelper")->AddComponent<StateManagementHelper>();
    Service("LevelButtonState")->AddComponent<Menu::LevelButtonState>();
    GameObject::Create("FirstLaunchAnalytics")->AddComponent<Analytics::FirstLaunchAnalyticsEvent>();

    SceneKit::AddCamera({0, 2, -6}, {0, 1, 0});
    SceneKit::Flow flow = SceneKit::AddFlow();

    Canvas* canvas = SceneKit::AddCanvas("LoadingCanvas");
    GameObject* root = canvas->gameObject();
    RectTransform* backRect = UiFactory::CreateElement("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backRect->Stretch();
    backRect->gameObject()->AddComponent<Image>()->color = Color(0.03f, 0.04f, 0.07f, 1);

    auto* presenter = root->AddComponent<Scenes::GameInitializer>();
    for (int i = 0; i < 3; ++i) {
        RectTransform* r = UiFactory::CreateElement("Picture" + std::to_string(i), root, {0.5f, 0.5f}, {0, 0}, {0, 0});
        r->Stretch();
        auto* img = r->gameObject()->AddComponent<Image>();
        img->sprite = Picture(i);
        img->color = Color(1, 1, 1, 0);
        img->raycastTarget = false;
        presenter->backgroundImages.push_back(img);
    }
    Text* title = UiFactory::CreateText("Title", root, "TARN", 150, Color(1, 1, 1, 1));
    title->bold = true;
    title->rectTransform()->Set({0.5f, 0.8f}, {0.5f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {1200, 200});
    Text* sub = UiFactory::CreateText("Subtitle", root, "park it, drift it, own the city", 44, Color(0.95f, 0.95f, 0.95f, 1));
    sub->rectTransform()->Set({0.5f, 0.8f}, {0.5f, 0.8f}, {0.5f, 0.5f}, {0, -110}, {1200, 70});

    // "BeginAnimation" pulses the title in.
    auto* anim = root->AddComponent<Animator>();
    anim->AddState("Idle", 1, true);
    Ref<Text> titleRef(title);
    anim->AddState("Begin", 1.0f).sample = [titleRef](float t) {
        if (Text* tx = titleRef.Get()) tx->rectTransform()->transform()->SetLocalScale(Vec3(0.8f + 0.2f * t));
    };
    anim->FindState("Begin")->next = "Idle";
    anim->AddTransition("", Scenes::GameInitializer::kBeginAnimation, "Begin");
    anim->SetDefaultState("Idle");
    presenter->_animator = anim;

    AddRetryConnectionPopup(flow.object->AddComponent<BootConnectionCheck>());

    auto* boot = flow.object->AddComponent<Scenes::Bootstrapper>();
    boot->_sceneLoader = flow.loader;
    boot->_gameInitializer = presenter;
}

}  // namespace

TARN_SCENE("GameInitializer", BuildGameInitializer);

// The first scene: the long-lived services, the boot sequence and the loading slideshow.
#include <algorithm>
#include <cmath>

#include "ads/AdInitializer.h"
#include "ads/ConsentService.h"
#include "ads/IronSourceFactory.h"
#include "analytics/AmplitudeService.h"
#include "analytics/ByteBrewService.h"
#include "analytics/FirstLaunchAnalyticsEvent.h"
#include "analytics/SingularService.h"
#include "flow/GameInitializer.h"
#include "flow/InternetConnection.h"
#include "flow/LevelButtonState.h"
#include "flow/RetryConnectionPopup.h"
#include "flow/StateManagementHelper.h"
#include "garage/Currency.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneCatalog.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Bootstrapper.h"
#include "scenes/SceneKit.h"

namespace {
using namespace TarnEngine;
using namespace TarnGame;

// Three generated pictures: a sunset road, a night city, a mountain pass.
SpritePtr Picture(int kind) {
    // Pixels run from v = 0 at the bottom to 1 at the top. The first matching test returns, so
    // ridges and buildings must be tried before the plain sky, and the road comes last.
    return Sprite::Generate(480, 270, [kind](float u, float v) {
        Color sky, ground;
        switch (kind) {
            case 0:
                sky = Color::Lerp({0.98f, 0.55f, 0.25f, 1}, {0.35f, 0.2f, 0.45f, 1}, v);
                break;
            case 1:
                sky = Color::Lerp({0.05f, 0.07f, 0.18f, 1}, {0.01f, 0.01f, 0.05f, 1}, v);
                break;
            default:
                sky = Color::Lerp({0.65f, 0.8f, 0.95f, 1}, {0.25f, 0.45f, 0.8f, 1}, v);
                break;
        }
        const float horizon = 0.42f;
        // The ridge line rises 0.06 to 0.20 above the horizon as the sine swings, so dividing by
        // 0.2 keeps the colour blend within 0 to 1.
        if (kind == 2 && v > horizon && v < horizon + 0.06f + 0.14f * std::fabs(std::sin(u * 7.0f + 0.6f)))
            return Color::Lerp({0.3f, 0.42f, 0.35f, 1}, {0.45f, 0.55f, 0.62f, 1},
                               (v - horizon) / 0.2f);  // ridges
        // Buildings start at 0.38, just under the horizon, so they cover the far end of the road.
        // The limit of 0.75 is the tallest possible roof, 0.45 + 0.3.
        if (kind == 1 && v < 0.75f && v > 0.38f) {     // skyline with lit windows
            float block = std::floor(u * 18.0f);
            float top = 0.45f + 0.3f * std::fabs(std::sin(block * 1.7f));
            if (v < top) {
                // Windows repeat every 1/90 of the width, five to a building column, and every
                // 1/45 of the height.
                bool window = std::fmod(u * 180.0f, 2.0f) < 0.8f && std::fmod(v * 90.0f, 2.0f) < 0.9f;
                return window ? Color(0.95f, 0.8f, 0.4f, 1) : Color(0.08f, 0.09f, 0.14f, 1);
            }
        }
        if (v > horizon) return sky;
        // Road in perspective: a wedge toward the centre with a dashed line.
        float d = (horizon - v) / horizon;  // 0 at the horizon, 1 at the bottom
        // Half the road's width: 0.03 at the horizon, 0.255 midway and 0.48 at the bottom edge,
        // where x can reach 0.5.
        float half = 0.03f + 0.45f * d;
        float x = std::fabs(u - 0.5f);
        ground = kind == 1 ? Color(0.06f, 0.06f, 0.08f, 1) : Color(0.3f, 0.45f, 0.22f, 1);
        if (x < half) {
            // The centre line widens with d as the road does. Each of its twelve periods is
            // painted for the first half: d = 0.35 gives 4.2, a dash, and d = 0.30 gives 3.6, a
            // gap.
            bool dash = x < 0.006f + 0.01f * d && std::fmod(d * 12.0f, 1.0f) < 0.5f;
            return dash ? Color(0.95f, 0.9f, 0.6f, 1) : Color(0.22f, 0.22f, 0.24f, 1);
        }
        return ground;
    });
}

GameObject* Service(const std::string& name) {
    return GameObject::Create(name);
}

// The connectivity check, once the consent question is answered (its dialog must not share the
// screen with the retry popup), and again on Retry, which says that it is checking and what
// the answer was.
class BootConnectionCheck : public Component {
public:
    // Filled in by AddRetryConnectionPopup. Each use tests Get(), so a missing widget costs only
    // its feedback and the check still runs.
    Ref<Button> retry;
    Ref<Text> retryLabel, caption;

    void Start() override {
        // Both subscriptions come before the first check starts, so its answer cannot be missed.
        // The callbacks capture this, so OnDestroy must remove them by the ids kept here.
        _no = GameInitializerUIEvents::OnNoConnection.Subscribe([this] { Answered(false); });
        _has = GameInitializerUIEvents::OnHasConnection.Subscribe([this] { Answered(true); });
        StartRoutine(FirstCheck());
    }
    void OnDestroy() override {
        GameInitializerUIEvents::OnNoConnection.Unsubscribe(_no);
        GameInitializerUIEvents::OnHasConnection.Unsubscribe(_has);
    }
    void Check() {
        // One check at a time: further calls are dropped until Answered clears the flag. A check
        // must therefore end in one of the two events, or Retry stays disabled.
        if (_checking) return;
        _checking = true;
        if (Button* b = retry.Get()) b->SetInteractable(false);
        if (Text* t = retryLabel.Get()) t->text = "Checking...";
        StartRoutine(InternetConnection::CheckInternet());
    }
    int Attempts() const { return _attempts; }

private:
    Routine FirstCheck() {
        // With no consent service present the wait ends at once and the check goes ahead.
        co_await WaitUntil([] {
            auto* consent = Ads::ConsentService::Instance();
            return !consent || consent->IsSettled();
        });
        Check();
    }
    void Answered(bool connected) {
        _checking = false;
        // Counted before the caption is chosen: a failure on the first answer sees 1 and reads "No
        // internet connection", while a failure on a later answer sees 2 or more and reads "Still
        // no internet connection".
        ++_attempts;
        if (Button* b = retry.Get()) b->SetInteractable(true);
        if (Text* t = retryLabel.Get()) t->text = "Retry";
        if (Text* c = caption.Get())
            c->text = connected       ? "Connected"
                      : _attempts > 1 ? "Still no internet connection"
                                      : "No internet connection";
    }
    SubscriptionId _no = 0, _has = 0;
    bool _checking = false;
    int _attempts = 0;
};

// Over the slideshow, never in its way: the boot goes on to the garage whatever it answers,
// because every level plays offline.
void AddRetryConnectionPopup(BootConnectionCheck* check) {
    Canvas* canvas = SceneKit::AddCanvas("ConnectionCanvas", 20);
    Image* panel = UiFactory::CreatePanel("RetryConnectionPopup", canvas->gameObject(), {0.5f, 0.22f}, {0, 0},
                                          {980, 300}, Color(0.1f, 0.11f, 0.15f, 0.92f), 24);
    GameObject* popup = panel->gameObject();
    Text* caption = UiFactory::CreateText("Caption", popup, "No internet connection", 46, Color(1, 1, 1, 1));
    caption->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {900, 64});
    Text* hint =
        UiFactory::CreateText("Hint", popup, "Every level plays offline", 30, Color(0.8f, 0.84f, 0.92f, 1));
    hint->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -84}, {900, 44});
    // The click callbacks keep Ref handles and look their target up at each click, so they do
    // nothing when Get() returns null.
    Ref<BootConnectionCheck> checkRef(check);
    Button* retry = UiFactory::CreateButton("Retry", popup, "Retry", {0.5f, 0}, {-200, 40}, {340, 90},
                                            Color(0.95f, 0.55f, 0.1f, 1));
    retry->onClick.AddAuthored(retry, [checkRef] {
        if (BootConnectionCheck* c = checkRef.Get()) c->Check();
    });
    check->retry = retry;
    // If the button has no child named "Text", retryLabel stays empty and the check runs without
    // changing the label.
    if (Transform* label = retry->transform()->Find("Text"))
        check->retryLabel = label->gameObject()->GetComponent<Text>();
    check->caption = caption;
    auto* component = popup->AddComponent<Menu::RetryConnectionPopup>();
    Button* later = UiFactory::CreateButton("PlayOffline", popup, "Play offline", {0.5f, 0}, {200, 40},
                                            {340, 90}, Color(0.3f, 0.33f, 0.4f, 1));
    Ref<Menu::RetryConnectionPopup> popupRef(component);
    later->onClick.AddAuthored(later, [popupRef] {
        if (auto* p = popupRef.Get()) p->DisablePopUp();
    });
}

// A loading sign under the pictures: "LOADING" with moving dots while consent is asked, then a
// bar that fills over the slideshow and the wait for the garage (expectedSeconds).
class BootLoadingBar : public Component {
public:
    Ref<Text> label;
    Ref<Image> fill;
    float expectedSeconds = 1;

    void Update() override {
        const double now = Time::unscaledTime();
        auto* consent = Ads::ConsentService::Instance();
        // Latched once: the first frame with consent settled, or with no service, becomes the
        // bar's zero point. Until then the value stays negative and the bar empty.
        if (_settledAt < 0 && (!consent || consent->IsSettled())) _settledAt = now;
        if (Text* t = label.Get()) {
            // One more dot every 0.4 s, back to none after three: 1.0 s gives 2 dots, and 1.7 s
            // gives 4, which wraps to 0.
            const int dots = static_cast<int>(now * 2.5) % 4;
            t->text = std::string("LOADING") + std::string(static_cast<size_t>(dots), '.');
        }
        if (Image* f = fill.Get()) {
            // An estimate from elapsed time, not measured progress: with expectedSeconds at 10, 4
            // s after consent gives 0.4. The 0.1 floor prevents division by zero, and the clamp
            // holds the bar full if the wait runs longer.
            const double done = _settledAt < 0 ? 0.0 : (now - _settledAt) / std::max(0.1f, expectedSeconds);
            f->SetFillAmount(static_cast<float>(std::clamp(done, 0.0, 1.0)));
        }
    }

private:
    double _settledAt = -1;
};

void AddLoadingBar(GameObject* root, float expectedSeconds) {
    RectTransform* box = UiFactory::CreateElement("Loading", root, {0.5f, 0.055f}, {0, 0}, {760, 80});
    Text* label = UiFactory::CreateText("Label", box->gameObject(), "LOADING", 32, Color(1, 1, 1, 0.9f));
    label->bold = true;
    label->alignment = TextAnchor::MiddleLeft;
    // The 30 shift lines the text up with the bar: a 700-wide track centred in the 760-wide box
    // also starts 30 from its left edge. Left alignment keeps the word still as dots come and go.
    label->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {30, 0}, {760, 44});
    Image* track = UiFactory::CreatePanel("Track", box->gameObject(), {0.5f, 0}, {0, 18}, {700, 16},
                                          Color(1, 1, 1, 0.18f), 8);
    track->raycastTarget = false;
    Image* fill = UiFactory::CreatePanel("Fill", track->gameObject(), {0.5f, 0.5f}, {0, 0}, {700, 16},
                                         Color(0.95f, 0.6f, 0.15f, 1), 8);
    fill->raycastTarget = false;
    // Filled lets the amount decide how much of the image is drawn, so the fill can have the
    // track's full size and still start empty.
    fill->type = ImageType::Filled;
    fill->SetFillAmount(0);
    auto* bar = box->gameObject()->AddComponent<BootLoadingBar>();
    bar->label = label;
    bar->fill = fill;
    bar->expectedSeconds = expectedSeconds;
}

// The order matters: the presenter must exist before its pictures, animator and timing are
// attached, the bar's duration is computed from those, and the bootstrapper comes last with the
// finished presenter.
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
    // A wallet for the boot: it credits pay that a result window showed but the player never
    // claimed (the game was closed or killed there).
    GameObject::Create("Wallet")->AddComponent<Menu::Currency>();
    GameObject::Create("FirstLaunchAnalytics")->AddComponent<Analytics::FirstLaunchAnalyticsEvent>();

    SceneKit::AddCamera({0, 2, -6}, {0, 1, 0});
    SceneKit::Flow flow = SceneKit::AddFlow();

    Canvas* canvas = SceneKit::AddCanvas("LoadingCanvas");
    GameObject* root = canvas->gameObject();
    RectTransform* backRect = UiFactory::CreateElement("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backRect->Stretch();
    backRect->gameObject()->AddComponent<Image>()->color = Color(0.03f, 0.04f, 0.07f, 1);

    auto* presenter = root->AddComponent<Scenes::GameInitializer>();
    // The loop count must match the kinds Picture knows. A fourth pass would send kind 3 to its
    // default case and draw the mountain sky without ridges.
    for (int i = 0; i < 3; ++i) {
        RectTransform* r =
            UiFactory::CreateElement("Picture" + std::to_string(i), root, {0.5f, 0.5f}, {0, 0}, {0, 0});
        r->Stretch();
        auto* img = r->gameObject()->AddComponent<Image>();
        img->sprite = Picture(i);
        // Pictures start fully transparent, so the backdrop is what shows until their alpha is
        // raised.
        img->color = Color(1, 1, 1, 0);
        img->raycastTarget = false;
        presenter->backgroundImages.push_back(img);
    }
    Text* title = UiFactory::CreateText("Title", root, "TARN", 150, Color(1, 1, 1, 1));
    title->bold = true;
    title->rectTransform()->Set({0.5f, 0.8f}, {0.5f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {1200, 200});
    Text* sub = UiFactory::CreateText("Subtitle", root, "park it, drift it, own the city", 44,
                                      Color(0.95f, 0.95f, 0.95f, 1));
    sub->rectTransform()->Set({0.5f, 0.8f}, {0.5f, 0.8f}, {0.5f, 0.5f}, {0, -110}, {1200, 70});

    // "BeginAnimation" pulses the title in.
    auto* anim = root->AddComponent<Animator>();
    anim->AddState("Idle", 1, true);
    Ref<Text> titleRef(title);
    // The title grows from 0.8 at t = 0 through 0.9 at 0.5 to full size at 1. Idle has no sample
    // function, so it leaves that final scale alone.
    anim->AddState("Begin", 1.0f).sample = [titleRef](float t) {
        if (Text* tx = titleRef.Get()) tx->rectTransform()->transform()->SetLocalScale(Vec3(0.8f + 0.2f * t));
    };
    anim->FindState("Begin")->next = "Idle";
    anim->AddTransition("", Scenes::GameInitializer::kBeginAnimation, "Begin");
    anim->SetDefaultState("Idle");
    presenter->_animator = anim;
    // A short splash: the ad units are ready well within it, and the player is not kept from
    // the garage for long on every launch.
    presenter->_imageDuration = 2.5f;
    // Must follow the picture loop and the duration above, since it reads both: 3 pictures at 2.5
    // s make 7.5 s, plus the bootstrapper's TimeToLoad.
    AddLoadingBar(root, presenter->_imageDuration * static_cast<float>(presenter->backgroundImages.size()) +
                            static_cast<float>(Scenes::Bootstrapper::TimeToLoad));

    // The check sits on the flow object rather than on the popup, so its routine and subscriptions
    // are not tied to the popup's own object.
    AddRetryConnectionPopup(flow.object->AddComponent<BootConnectionCheck>());

    auto* boot = flow.object->AddComponent<Scenes::Bootstrapper>();
    boot->_sceneLoader = flow.loader;
    boot->_gameInitializer = presenter;
}

}  // namespace

TARN_SCENE("GameInitializer", BuildGameInitializer);

// A showcase of the local SDK screens, for eyeballing them and for screenshot checks: the
// consent dialog, the test interstitial, the test rewarded video and the banner strip, each in
// a frame at 40 % scale over a mock game screen. The ads run with the shipped timings of
// settings/ads.json and open again when they close, so the countdowns keep moving.
#include <string>

#include "ads/AdSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneCatalog.h"
#include "platform/sdk/LocalAdScreen.h"
#include "platform/sdk/LocalConsentDialog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

using namespace TarnEngine;

namespace {

const Color kBackground{0.09f, 0.1f, 0.13f, 1};
const Color kMuted{0.75f, 0.78f, 0.85f, 1};
constexpr float kFrameScale = 0.4f;  // a 1920 x 1080 screen shown at 768 x 432 canvas units

// A full reference-size screen, scaled down, with a mock game underneath and a caption above.
GameObject* Frame(GameObject* canvas, const std::string& name, const std::string& caption, Vec2 centre) {
    RectTransform* label =
        UiFactory::CreateElement(name + "Caption", canvas, {0.5f, 0.5f},
                                 {centre.x, centre.y + 1080 * kFrameScale / 2 + 24}, {768, 40});
    UiFactory::CreateText("Text", label->gameObject(), caption, 28, kMuted);
    RectTransform* frame = UiFactory::CreateElement(name, canvas, {0.5f, 0.5f}, centre, {1920, 1080});
    frame->gameObject()->transform.SetLocalScale({kFrameScale, kFrameScale, 1});
    Image* game = UiFactory::CreatePanel("Game", frame->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0},
                                         Color(0.22f, 0.42f, 0.3f, 1), 0);
    game->rectTransform()->Stretch();
    Image* road = UiFactory::CreatePanel("Road", game->gameObject(), {0.5f, 0}, {0, 330}, {1920, 300},
                                         Color(0.25f, 0.25f, 0.28f, 1), 0);
    road->raycastTarget = false;
    UiFactory::CreateButton("Play", game->gameObject(), "PLAY", {0.5f, 0.5f}, {0, 60}, {420, 150},
                            Color(0.95f, 0.55f, 0.15f, 1));
    UiFactory::CreateText(
        "Caption",
        UiFactory::CreateElement("Title", game->gameObject(), {0.5f, 1}, {0, -120}, {1600, 120})
            ->gameObject(),
        "GARAGE", 90)
        ->bold = true;
    return frame->gameObject();
}

// Moves a freshly created SDK screen out of its own root into a frame, and drops the root.
void Adopt(GameObject* screen, GameObject* frame) {
    Transform* root = screen->transform.parent();
    screen->transform.SetParent(&frame->transform, false);
    if (root && root->childCount() == 0 && !root->gameObject()->IsDestroyPending())
        Destroy(root->gameObject());
}

// Keeps one screen of each kind in its frame, opening a new one when the last has closed.
class AdsGalleryScreens : public Component {
public:
    GameObject* consentFrame = nullptr;
    GameObject* interstitialFrame = nullptr;
    GameObject* rewardedFrame = nullptr;
    GameObject* bannerFrame = nullptr;

    void Start() override { Refill(); }
    void Update() override { Refill(); }

private:
    void Refill() {
        const LocalAdNetworkSettings& s = TarnGame::Ads::AdSettings::Current().localNetwork;
        if (!_consent) {
            _consent = LocalConsentDialog::Create();
            Adopt(_consent->gameObject(), consentFrame);
        }
        if (!_interstitial) {
            LocalAdScreen::Options o;
            o.kind = LocalAdScreen::Kind::Interstitial;
            o.duration = s.interstitialSeconds;
            o.closeAfter = s.interstitialCloseAfter;
            _interstitial = Open(o, interstitialFrame);
        }
        if (!_rewarded) {
            LocalAdScreen::Options o;
            o.kind = LocalAdScreen::Kind::Rewarded;
            o.duration = s.rewardedSeconds;
            o.endCard = s.rewardedEndCardSeconds;
            _rewarded = Open(o, rewardedFrame);
        }
        if (!_banner) {
            LocalAdScreen::Options o;
            o.kind = LocalAdScreen::Kind::Banner;
            o.position = SdkBannerPosition::Bottom;
            _banner = Open(o, bannerFrame);
        }
    }
    LocalAdScreen* Open(const LocalAdScreen::Options& o, GameObject* frame) {
        LocalAdScreen* screen = LocalAdScreen::Create(o);
        Adopt(screen->gameObject(), frame);
        return screen;
    }

    Ref<LocalConsentDialog> _consent;
    Ref<LocalAdScreen> _interstitial;
    Ref<LocalAdScreen> _rewarded;
    Ref<LocalAdScreen> _banner;
};

void BuildAdsGallery(SceneBuild&) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    canvas->handheldScale = 1;  // a showcase of the reference layout, edge to edge at any size
    GameObject* root = canvas->gameObject();
    Image* bg = UiFactory::CreatePanel("Background", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, kBackground, 0);
    bg->rectTransform()->Stretch();
    bg->raycastTarget = false;
    RectTransform* header = UiFactory::CreateElement("Header", root, {0.5f, 1}, {0, -36}, {1840, 60});
    Text* title = UiFactory::CreateText("Title", header->gameObject(), "Local test ads and consent", 40,
                                        Color::White(), TextAnchor::MiddleLeft);
    title->bold = true;
    UiFactory::CreateText("Subtitle", header->gameObject(), "each frame is a 1920 x 1080 screen at 40 %", 24,
                          kMuted, TextAnchor::MiddleRight);

    auto* screens = GameObject::Create("AdsGallery")->AddComponent<AdsGalleryScreens>();
    screens->consentFrame = Frame(root, "ConsentFrame", "Consent dialog", {-420, 190});
    screens->interstitialFrame = Frame(root, "InterstitialFrame", "Interstitial", {420, 190});
    screens->rewardedFrame = Frame(root, "RewardedFrame", "Rewarded video", {-420, -290});
    screens->bannerFrame = Frame(root, "BannerFrame", "Banner", {420, -290});
}

}  // namespace

TARN_SCENE("AdsGallery", BuildAdsGallery);

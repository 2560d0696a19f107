/*
 * Assembles the stunt overlay of a level: drift and jump labels, the bonus text, the flip button
 * and the lifetime distance figures. BuildStuntHud creates the UI elements and hands them to the
 * components that fill them while the game runs. Controllers for things that get hidden sit on the
 * canvas object, so they keep updating while their element is off. The statistics panel is
 * refreshed when its button opens it.
 */
#include "scenes/StuntHud.h"

#include "levels/stunts/BonusText.h"
#include "levels/stunts/CarFlip.h"
#include "levels/stunts/DriftText.h"
#include "levels/stunts/JumpText.h"
#include "levels/stunts/StatsDisplays.h"
#include "levels/stunts/StuntCarFitter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

// Text starts empty because the owning component writes it. Anchors and pivot are all central, so
// the position is an offset from the parent's middle.
Text* Label(const std::string& name, GameObject* parent, float size, const Vec2& pos, const Vec2& box) {
    Text* t = UiFactory::CreateText(name, parent, "", size, Color::White(), TextAnchor::MiddleCenter);
    t->bold = true;
    t->rectTransform()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, box);
    return t;
}

// Title above, score below, on a dark band so it reads over the sky.
template <typename LabelT>
LabelT* StuntLabelAt(const std::string& name, GameObject* ui, const Vec2& pos) {
    RectTransform* root = UiFactory::CreateElement(name, ui, {0.5f, 0.5f}, pos, {440, 140});
    // Created before the band and larger than it: 460 by 150 against 420 by 124 leaves a rim of 20
    // at the sides and 13 above and below. It starts hidden and is handed to the label as a glow
    // effect.
    GameObject* glow = UiFactory::CreatePanel("Glow", root->gameObject(), {0.5f, 0.5f}, {0, 0}, {460, 150},
                                              Color(1, 0.85f, 0.1f, 0.3f), 26)
                           ->gameObject();
    Image* band = UiFactory::CreatePanel("Band", root->gameObject(), {0.5f, 0.5f}, {0, 0}, {420, 124},
                                         Color(0.05f, 0.06f, 0.09f, 0.6f), 20);
    // The band is decoration, so touches must pass through it to whatever lies below.
    band->raycastTarget = false;
    auto* label = root->gameObject()->AddComponent<LabelT>();
    label->_titleText = Label("Title", band->gameObject(), 38, {0, 28}, {400, 54});
    label->_valueText = Label("Value", band->gameObject(), 48, {0, -28}, {400, 60});
    glow->SetActive(false);
    label->_glowEffects.push_back(glow);
    return label;
}

// Shows the flip button only while the car lies over, so it never hides the track otherwise.
class FlipOffer : public ComponentT<FlipOffer> {
public:
    Ref<CarFlip> flip;
    Ref<GameObject> button;
    // Runs on the canvas object, not on the button: a deactivated button would get no updates and
    // could not bring itself back.
    void Update() override {
        const CarFlip* f = flip.Get();
        // The delay is CarFlip's own upsideDownAfter, so the two cannot drift apart. Without a
        // CarFlip the button stays hidden.
        if (GameObject* b = button.Get()) b->SetActive(f && f->UpsideDownSeconds() >= f->upsideDownAfter);
    }
};

}  // namespace

// Meant to be called once per scene, since every call creates a new fitter and a new canvas.
void BuildStuntHud(const std::string& sceneName) {
    GameObject* fitter = GameObject::Create("StuntCarFitter");
    fitter->AddComponent<StuntCarFitter>()->gameScene = sceneName;

    // Order 5 keeps this overlay below the settings window at 60 and the transition at 900.
    Canvas* canvas = SceneKit::AddCanvas("StuntCanvas", 5);
    GameObject* ui = canvas->gameObject();
    auto* drift = StuntLabelAt<DriftText>("DriftLabel", ui, {-430, 100});
    drift->_template = "DRIFT {0}";
    drift->_titles = {"DRIFT", "GOOD DRIFT", "GREAT DRIFT", "DRIFT KING", "BEST DRIFT!"};
    auto* jump = StuntLabelAt<JumpText>("JumpLabel", ui, {430, 100});
    jump->_template = "JUMP {0}";
    jump->_titles = {"JUMP", "BIG AIR", "HUGE AIR", "SKY HIGH", "BEST JUMP!"};

    RectTransform* bonusRoot = UiFactory::CreateElement("Bonus", ui, {0.5f, 0.5f}, {0, 190}, {300, 90});
    auto* group = bonusRoot->gameObject()->AddComponent<CanvasGroup>();
    Text* bonusText = Label("BonusText", bonusRoot->gameObject(), 64, {0, 0}, {300, 90});
    bonusText->color = Color(0.45f, 1, 0.45f, 1);
    // Sits on the canvas object and reaches the text and its group through the fields below.
    auto* bonus = ui->AddComponent<BonusText>();
    bonus->_text = bonusText;
    bonus->_group = group;
    bonus->_moveTo = Vec3(700, 420, 0);  // toward the top-right corner, in canvas units from the centre

    auto* flip = ui->AddComponent<CarFlip>();
    Button* flipButton = UiFactory::CreateButton("FlipButton", ui, "FLIP CAR", {0.5f, 0.5f}, {0, -80},
                                                 {360, 110}, Color(0.95f, 0.55f, 0.1f, 1));
    flipButton->onClick.AddAuthored(flip, [flip] { flip->Flip(); });
    auto* offer = ui->AddComponent<FlipOffer>();
    offer->flip = flip;
    offer->button = flipButton->gameObject();
    // Hidden from the start, so it does not flash up before FlipOffer has run its first update.
    flipButton->gameObject()->SetActive(false);

    // Lifetime figures under the level's counters: kilometres driven, live, and a STATS button
    // that opens the three totals (driven, drifted, jumped).
    Image* chip = UiFactory::CreatePanel("Distance", ui, {0, 1}, {40, -175}, {420, 56},
                                         Color(0.05f, 0.06f, 0.09f, 0.6f), 16);
    // With the pivot at the top left, the position names that corner: the chip covers 175 to 231
    // below the screen's top. The panel below starts at 318, which leaves the gap for the STATS
    // button.
    chip->rectTransform()->SetPivot({0, 1});
    chip->raycastTarget = false;
    Text* driven =
        UiFactory::CreateText("Text", chip->gameObject(), "", 30, Color::White(), TextAnchor::MiddleLeft);
    // The anchors span the whole chip, so -32 is a reduction: 420 wide becomes 388, with 16 free
    // on each side.
    driven->rectTransform()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-32, 0});
    auto* presenter = chip->gameObject()->AddComponent<TraveledDistancePresenter>();
    presenter->_text = driven;
    // F2 gives two decimals, so 3.5 reads "DRIVEN 3.50 km".
    presenter->_template = "DRIVEN {0:F2} km";
    Image* panel = UiFactory::CreatePanel("StatsPanel", ui, {0, 1}, {40, -318}, {420, 170},
                                          Color(0.05f, 0.06f, 0.09f, 0.85f), 16);
    panel->rectTransform()->SetPivot({0, 1});
    auto* stats = panel->gameObject()->AddComponent<DashboardStats>();
    float y = -20;
    // Pointers to the fields let one loop create and assign all three lines, top to bottom. They
    // start at -20, -68 and -116, and the last, 44 high, ends at 160 inside the 170 high panel.
    for (Ref<Text>* slot : {&stats->_driveText, &stats->_driftText, &stats->_jumpText}) {
        Text* line = UiFactory::CreateText("Line", panel->gameObject(), "", 30, Color::White(),
                                           TextAnchor::MiddleLeft);
        line->rectTransform()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-32, 44});
        *slot = line;
        y -= 48;
    }
    panel->gameObject()->SetActive(false);
    Button* statsButton = UiFactory::CreateButton("StatsButton", ui, "STATS", {0, 1}, {110, -268}, {140, 56},
                                                  Color(0.2f, 0.3f, 0.5f, 1));
    // The stats component lives on the panel, so the Ref check also guards the raw stats pointer:
    // if the panel is gone, the handler returns before using it.
    statsButton->onClick.AddAuthored(stats, [stats, p = Ref<GameObject>(panel->gameObject())] {
        GameObject* g = p.Get();
        if (!g) return;
        g->SetActive(!g->activeSelf());
        // Totals are read only on opening, after the panel is active; closing it needs no refresh.
        if (g->activeSelf()) stats->UpdateDashboard();
    });
}

}  // namespace TarnGame::Scenes

// The garage's timed offer: the offer car (the roster's second-to-last slot) for one rewarded
// video, in a pop-up over the main view. The first menu visit of a launch shows it after the
// countdown of assets/settings/ads.json, later visits at once; NO THANKS closes it until
// another countdown has run; a watched video hands over the car and the offer never returns
// ("OfferTaken", kept across launches). While the type-of-race and levels windows are up the
// countdown is held; an offer due while another window is up waits until the main view is
// free; a player who already owns the car is never offered it.
#include <functional>

#include "ads/AdSettings.h"
#include "ads/Offer.h"
#include "ads/rewarded/RewardedConstraint.h"
#include "garage/menu/CarSelection.h"
#include "garage/menu/MenuUIEvents.h"
#include "garage/menu/PlayButton.h"
#include "garage/ui/UniqueId.h"
#include "levels/ui/ResultStyle.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GarageScene.h"
#include "scenes/GarageUi.h"

namespace TarnGame::GarageScene {
using namespace TarnEngine;
using namespace TarnGame::Menu;
namespace RS = Game::ResultStyle;

namespace {

// The main view is up with nothing over it: PLAY is on screen and on top where it sits.
bool MainViewFree(Button* play) {
    if (!play || !play->gameObject()->activeInHierarchy()) return false;
    UiSystem* ui = UiSystem::Instance();
    RectTransform* rect = play->gameObject()->GetComponent<RectTransform>();
    if (!ui || !rect) return true;
    ui->UpdateLayout();
    GameObject* top = ui->Raycast(rect->WorldCenter());
    return top && top->transform.IsChildOf(play->transform());
}

// Holds the offer's countdown while the type-of-race window is up, and resumes it after.
// An offer that comes due waits (pending) until the main view is free, then shows.
class OfferPacer : public ComponentT<OfferPacer> {
public:
    Ref<Ads::Offer> offer;
    Ref<Button> play;
    std::function<void()> show;
    bool pending = false;
    void Update() override {
        if (!pending || !MainViewFree(play.Get())) return;
        pending = false;
        if (show) show();
    }
    void Start() override {
        _subs[0] = MenuUIEvents::OnTypeOfRaceButtonClicked.Subscribe([this] {
            if (Ads::Offer* o = offer.Get()) o->StopOffer();
        });
        _subs[1] = MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Subscribe([this] {
            if (Ads::Offer* o = offer.Get(); o && !o->offerVisible()) o->ResumeOffer();
        });
    }
    void OnDestroy() override {
        MenuUIEvents::OnTypeOfRaceButtonClicked.Unsubscribe(_subs[0]);
        MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Unsubscribe(_subs[1]);
    }

private:
    SubscriptionId _subs[2] = {};
};

// The pop-up is built shown so its widgets wake; it hides itself before the first frame.
class HiddenUntilAsked : public ComponentT<HiddenUntilAsked> {
public:
    void Start() override { gameObject()->SetActive(false); }
};

}  // namespace

void BuildOffer(MainView& v) {
    CarSelection* selection = v.selection;
    if (selection->_cars.size() < 2) return;  // no offer slot in a roster of one
    const int carIndex = static_cast<int>(selection->_cars.size()) - 2;
    const Car& car = selection->_cars[static_cast<size_t>(carIndex)];

    GameObject* modal = GarageUi::Modal(v.canvas, "Offer", "SPECIAL OFFER", {900, 600});
    modal->AddComponent<HiddenUntilAsked>();
    GameObject* body = GarageUi::ModalBody(modal);
    RS::Label("CarName", body, car.setup.displayName, 60, {0, 110}, {820, 80}, GarageUi::kCoin);
    const std::string worth =
        car.Vip ? Format("worth {0} coins", car.Cost) : Format("worth ${0:N0}", car.Cost);
    RS::Label("Message", body, "Watch one video and this car is yours,\n" + worth + ".", 36, {0, 0},
              {820, 120}, RS::kMuted, false);

    GameObject* host = GameObject::Create("GarageOffer");
    auto* offer = host->AddComponent<Ads::Offer>();
    offer->_offerCountdown = static_cast<int>(Ads::AdSettings::Current().offerCountdown);
    auto* pacer = host->AddComponent<OfferPacer>();
    pacer->offer = offer;
    pacer->play = v.play ? v.play->gameObject()->GetComponent<Button>() : nullptr;
    pacer->show = [modal] {
        modal->SetActive(true);
        modal->transform.SetAsLastSibling();
    };
    auto hide = [modal] { modal->SetActive(false); };
    offer->_offerActivated.AddAuthored(modal, [offer, pacer, carIndex] {
        if (CarSelection::IsCarUnlocked(carIndex)) {  // bought or won meanwhile: nothing to offer
            offer->OfferTaken();
            return;
        }
        pacer->pending = true;  // shown as soon as nothing else is over the main view
    });

    Button* no = RS::BigButton("NoThanks", body, "NO THANKS", {-200, -185}, {340, 120}, RS::kGrey);
    no->onClick.AddAuthored(offer, [offer, hide] {
        hide();
        offer->CloseOffer();
    });
    Button* get = RS::BigButton("GetIt", body, "GET IT", {200, -185}, {340, 120}, RS::kGreen);
    GameObject* gg = get->gameObject();
    gg->AddComponent<UI::UniqueId>()->Id = "GarageOffer";
    auto* gate = gg->AddComponent<Ads::RewardedConstraint>();
    gate->_rememberResult = false;
    gate->_screenName = "Garage";
    // The video's answer comes frames later: the offer and the roster are looked up again then.
    gate->AdFinished.Subscribe(
        [o = Ref<Ads::Offer>(offer), s = Ref<CarSelection>(selection), hide, carIndex] {
            if (Ads::Offer* live = o.Get()) live->OfferTaken();
            hide();
            if (CarSelection* live = s.Get()) live->UnlockCar(carIndex, true);
            Log::Info("Offer taken: car " + std::to_string(carIndex));
        });
    get->onClick.AddAuthored(gate, [gate] { gate->WatchAd(); });
}

}  // namespace TarnGame::GarageScene

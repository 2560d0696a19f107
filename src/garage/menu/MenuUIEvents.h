#pragma once
// The garage's static bus: the menus, the car selection, the camera and the pop-ups talk
// through it. Subscribers run in subscription order; a raise with no subscriber does nothing.
#include <functional>
#include <string>

#include "garage/menu/Car.h"
#include "platform/core/Event.h"

namespace TarnGame::Menu {

class CarSelection;

// The garage camera's named viewpoints.
enum class CamerasEnum {
    Main = 0,
    Garage,
    Race,
    Upgrade,
    Customize,
    Wheels,
    Rings,
    Suspension,
    Paint,
    Neon,
    Glass,
    Body,
    Window,
    BodyPaint,
    RimsPaint,
    RoofPaint,
    HoodPaint,
    WindowTint,
    VinylsPlain,
    VinylsColorful,
    VinylsCamouflage,
    Ad
};
const char* CameraName(CamerasEnum camera);

class MenuUIEvents {
public:
    using Callback = std::function<void(bool)>;

    static inline TarnEngine::Event<int> OnStarChanged;
    static inline TarnEngine::Event<CarSelection*> CarsInitialized;
    static inline TarnEngine::Event<> OnCancelMoneyDeficientButtonClicked;
    static inline TarnEngine::Event<int> OnAdCostSend;
    static inline TarnEngine::Event<> OnCancelFreeRewardButtonClicked;
    // A free reward's video ran to its end and its cash is paid.
    static inline TarnEngine::Event<> OnFreeRewardFinished;
    static inline TarnEngine::Event<> OnFreeRewardButtonClicked;
    static inline TarnEngine::Event<int, bool, Callback> OnPurchaseConfirmation;
    static inline TarnEngine::Event<> OnConfirmButtonClicked;
    static inline TarnEngine::Event<> OnCancelPurchaseButtonClicked;
    static inline TarnEngine::Event<> OnTypeOfRaceButtonClicked;
    static inline TarnEngine::Event<> OnCancelTypeOfRaceButtonClicked;
    static inline TarnEngine::Event<> OnLevelsWindowButtonClicked;
    static inline TarnEngine::Event<> OnCancelLevelsWindowButtonClicked;
    static inline TarnEngine::Event<std::string> OnGetLevelsInProgress;
    static inline TarnEngine::Event<CamerasEnum> OnCameraMove;
    static inline TarnEngine::Event<bool> OnCameraLockedToMove;
    static inline TarnEngine::Event<const CarEntity&> ChoseLockedCar;
    static inline TarnEngine::Event<const CarEntity&> ChoseUnlockedCar;
    static inline TarnEngine::Event<const CarEntity&> ChoseAdConstrainedCar;
    // Garage only: the money-deficient pop-up is asked for by a failed purchase.
    static inline TarnEngine::Event<> OnNotEnoughMoney;
    // Raised by CarSelection on every car shown: OnSwitchingCar with the car, then
    // OnChoosingCar while the player browses a car not owned (its price is up) or
    // OnEndChoosingCar when an owned car is shown (its records are up).
    static inline TarnEngine::Event<const Car&> OnSwitchingCar;
    static inline TarnEngine::Event<> OnChoosingCar;
    static inline TarnEngine::Event<> OnEndChoosingCar;
    static inline TarnEngine::Event<> OnChoosingSpecialCar;
    static inline TarnEngine::Event<> OnEndChoosingSpecialCar;

    static void SendStarChanged(int v) { OnStarChanged.Raise(v); }
    static void SendCarsInitialized(CarSelection* s) { CarsInitialized.Raise(s); }
    static void SendCancelMoneyDeficientButtonClicked() { OnCancelMoneyDeficientButtonClicked.Raise(); }
    static void SendAdCost(int cost) { OnAdCostSend.Raise(cost); }
    static void SendCancelFreeRewardButtonClicked() { OnCancelFreeRewardButtonClicked.Raise(); }
    static void SendFreeRewardFinished() { OnFreeRewardFinished.Raise(); }
    static void SendOnFreeRewardButtonClicked() { OnFreeRewardButtonClicked.Raise(); }
    static void SendPurchaseConfirmation(int price, bool vip, Callback cb = {}) {
        OnPurchaseConfirmation.Raise(price, vip, std::move(cb));
    }
    static void SendConfirmButtonClicked() { OnConfirmButtonClicked.Raise(); }
    static void SendCancelPurchaseButtonClicked() { OnCancelPurchaseButtonClicked.Raise(); }
    static void SendTypeOfRaceButtonClicked() {
        OnTypeOfRaceButtonClicked.Raise();
        SendCameraMove(CamerasEnum::Customize);
    }
    static void SendCancelTypeOfRaceButtonClicked() {
        OnCancelTypeOfRaceButtonClicked.Raise();
        SendCameraMove(CamerasEnum::Main);
    }
    static void SendLevelsWindowButtonClicked() { OnLevelsWindowButtonClicked.Raise(); }
    static void SendCancelLevelsWindowButtonClicked() { OnCancelLevelsWindowButtonClicked.Raise(); }
    static void SendCareerProgress(const std::string& p) { OnGetLevelsInProgress.Raise(p); }
    static void SendCameraMove(CamerasEnum c) { OnCameraMove.Raise(c); }
    static void SendCameraLockedToMove(bool locked) { OnCameraLockedToMove.Raise(locked); }
    static void SendChoseLockedCar(const CarEntity& c) { ChoseLockedCar.Raise(c); }
    static void SendChoseUnlockedCar(const CarEntity& c) { ChoseUnlockedCar.Raise(c); }
    static void SendChoseAdConstrainedCar(const CarEntity& c) { ChoseAdConstrainedCar.Raise(c); }
    static void SendNotEnoughMoney() { OnNotEnoughMoney.Raise(); }
    static void SendOnSwitchingCar(const Car& data) { OnSwitchingCar.Raise(data); }
    static void SendOnChoosingCar() { OnChoosingCar.Raise(); }
    static void SendOnEndChoosingCar() { OnEndChoosingCar.Raise(); }
    static void SendOnChoosingSpecialCar() { OnChoosingSpecialCar.Raise(); }
    static void SendOnEndChoosingSpecialCar() { OnEndChoosingSpecialCar.Raise(); }
};

}  // namespace TarnGame::Menu

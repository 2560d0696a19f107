#pragma once
// A calendar day's prize: dollars, coins or a car. Claiming pays it once and raises
// RewardClaimed; the multiply route pays the prize times the multiplier, exactly what the
// multiply button's label shows (GetMultipliedValue never changes the prize, so showing the
// label again cannot grow the payout).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnGame::Menu {
class CarSelection;
}

namespace TarnGame::Menu::DailyReward {

class NewBaseReward : public TarnEngine::Component {
public:
    TarnEngine::Event<> RewardClaimed;

    // Pays the prize (once: a second claim does nothing) and raises RewardClaimed.
    virtual void ClaimReward() { Pay(1); }
    // Pays the prize times `multiplier` and raises RewardClaimed; false when it cannot be
    // multiplied (nothing is paid then).
    virtual bool TryMultiplyReward(int multiplier);
    // The amount the multiply route pays, -1 for a prize that cannot be multiplied.
    virtual int GetMultipliedValue(int multiplier) const;
    virtual bool CanBeMultiplied() const { return false; }
    // "500 dollars", "20 coins", "car 6": what claiming with this multiplier pays now.
    virtual std::string Describe(int multiplier) const = 0;
    // The short label of the day cell ("$500").
    virtual std::string Label() const = 0;

    void SetCanClaim(bool canClaim) { _canClaim = canClaim; }
    bool CanClaim() const { return _canClaim; }

protected:
    virtual void GiveReward(int multiplier) = 0;
    virtual int BaseAmount() const { return 0; }

private:
    void Pay(int multiplier);
    bool _canClaim = true;
};

class DollarsReward : public TarnEngine::ComponentT<DollarsReward, NewBaseReward> {
public:
    int _rewardAmount = 0;  // authored, dollars
    bool CanBeMultiplied() const override { return true; }
    std::string Describe(int multiplier) const override;
    std::string Label() const override;

protected:
    void GiveReward(int multiplier) override;
    int BaseAmount() const override { return _rewardAmount; }
};

class DiamondsReward : public TarnEngine::ComponentT<DiamondsReward, NewBaseReward> {
public:
    int _rewardAmount = 0;  // authored, coins
    bool CanBeMultiplied() const override { return true; }
    std::string Describe(int multiplier) const override;
    std::string Label() const override;

protected:
    void GiveReward(int multiplier) override;
    int BaseAmount() const override { return _rewardAmount; }
};

// A car of the roster; a player who owns it already gets `_ownedCarDollars` instead, so a
// later week's car day still pays.
class CarReward : public TarnEngine::ComponentT<CarReward, NewBaseReward> {
public:
    int _carRewardIndex = 0;                      // authored: roster index
    TarnEngine::Ref<CarSelection> _carSelection;  // authored, found in the scene when unset
    int _ownedCarDollars = 0;                     // authored
    std::string _carName;                         // authored: the label's name
    std::string Describe(int multiplier) const override;
    std::string Label() const override;

protected:
    void GiveReward(int multiplier) override;
};

}  // namespace TarnGame::Menu::DailyReward

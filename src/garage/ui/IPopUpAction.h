#pragma once
// A pop-up that animates in and out: open it, hide it, or close it (hide, counting the close
// as the player's "no thanks").
namespace TarnGame {

class IPopUpAction {
public:
    virtual ~IPopUpAction() = default;
    virtual void OpenPopUp() = 0;
    virtual void HidePopUp() = 0;
    virtual void ClosePopUp() = 0;
};

}  // namespace TarnGame

#pragma once
// A button that asks, through a bus event, for a pop-up to be hidden.
namespace TarnGame {

class IHidePopUpButton {
public:
    virtual ~IHidePopUpButton() = default;
    virtual void HidePopUp() = 0;
};

}  // namespace TarnGame

#pragma once
// A button that asks, through a bus event, for a pop-up to be shown.
namespace TarnGame {

class IShowPopUpButton {
public:
    virtual ~IShowPopUpButton() = default;
    virtual void ShowPopUp() = 0;
};

}  // namespace TarnGame

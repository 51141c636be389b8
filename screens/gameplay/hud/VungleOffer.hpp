#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace Alpha {

class Counter;
class KGUI;
class VungleButton;

// The gameplay root's offer of money for a rewarded video, shown on the top panel beside the
// money: in the free edition with ads on, at most one button at a time, at most once every
// VUNGLE_TURNS_DELAY turns (the first from turn 1) and only while a video is ready. A video
// watched to the end adds VUNGLE_BONUS to the game's money; a cancelled one gives nothing and
// leaves the button in place.
class VungleOffer {
public:
    // Turn of the last video watched for money.
    int LastVungleTurn = -2;

    // The turn allows it and a rewarded video is ready; the market asks it too.
    bool IsAbleToShowVungle() const;
    // Shows the button beside `money` on `topPanel` when everything allows it; answers
    // whether it did.
    bool ShowVungleButtonIfAble(KGUI& topPanel, Counter& money);
    // Fades the button out and removes it; nothing when there is none.
    void HideVungleButton();
    // The button on screen, or null (also once it is destroyed).
    VungleButton* Button() const { return _optionalButton.Get(); }

private:
    void OnVideo(bool watched);

    platform::WeakHandle<VungleButton> _optionalButton;
    platform::WeakHandle<Counter> _money;
};

}  // namespace Alpha

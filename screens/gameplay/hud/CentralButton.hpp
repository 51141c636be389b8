#pragma once

#include "ui/controls/KSpriteButton.hpp"

#include <functional>

namespace Alpha {

class ICentralButtonHost;
class KSprite;
class KText;

// The big button in the middle of the HUD's bottom row. As Army it opens the army hall, as
// Map it returns to the world map and as EndTurn (bouncing for attention) it returns to the
// map ending the turn. Every change of type flips the button over; while a flip runs, and
// while the button is hidden, presses are ignored. A small "!" badge can be flipped in.
class CentralButton : public KSpriteButton {
public:
    enum class Types { Army = 0, Map = 1, EndTurn = 2 };
    using Callback = std::function<void()>;

    // The map press ends the turn; the report table sets it, a newly opened map clears it.
    bool NextTurn = false;
    // Region of the last audience, handed to the map when the turn ends; -1 when none.
    int LastAudienceRegion = -1;

    // Set before the first press (without one a press only logs an error); the button keeps
    // it as a plain pointer because the host (the gameplay root) owns the button and outlives
    // it.
    void SetHost(ICentralButtonHost* host) { _host = host; }

    // Refused: the button needs its type.
    void Load() override;
    void Load(Types type);

    Types Type() const { return _type; }
    // Flips to another type, then runs action; nothing at all when value is the current
    // type (action does not run either).
    void SetType(Types value, Callback action = {});
    // Un-hides and flips in.
    void Show();
    // Un-hides and flips to value even when it already has that type, then runs action.
    void Show(Types value, Callback action = {});
    // Flips out and then calls callBack; the button stays hidden until shown.
    void Hide(Callback callBack = {});
    // The endless attention bounce; ends with the button's actions.
    void Bounce();
    void ShowNotification();
    void HideNotification();

    bool IsFlipping() const { return _isFlipping; }
    bool IsHidden() const { return _isHidden; }
    KSprite* Badge() const { return _icon; }
    KText* BadgeText() const { return _counter; }

    // The badge keeps its own colour and takes only the alpha.
    void SetColor(platform::Color color) override;

    // Puts the live central button back at its place on the screen in the bottom row and shows
    // the top and bottom panels; the world map runs it once it is shown.
    static void RestoreUI();
    // The central button of the running gameplay root, or null.
    static CentralButton* Live();

protected:
    void OnDestroy() override;

private:
    void OnCentralPressed(KButton& sender);
    void OnFlippedOut(Callback action);
    void FlipIn();

    ICentralButtonHost* _host = nullptr;
    KSprite* _icon = nullptr;
    KText* _counter = nullptr;
    bool _isFlipping = false;
    bool _isHidden = false;
    Types _type = Types::Army;
    // Show(value, action) forgets the type so that SetType always flips.
    bool _typeForgotten = false;
};

}  // namespace Alpha

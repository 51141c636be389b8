/*
 * Runs the button that opens the army hall or leads back to the map, along with its notification
 * badge. A change of type flips the button out, swaps the sprite in OnFlippedOut and flips it back
 * in. _isFlipping and _isHidden block presses meanwhile. What a press does is carried out by the
 * host, and the last loaded button can be reached through Live.
 */
#include "screens/gameplay/hud/CentralButton.hpp"

#include "core/events/ConsulStateEvent.hpp"
#include "core/events/Events.hpp"
#include "framework/core/ColorExtensions.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionRepeatForever.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "screens/gameplay/hud/ICentralButtonHost.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <memory>
#include <utility>

namespace Alpha {
namespace {

// A weak handle, so Live gives null once the button is gone.
platform::WeakHandle<CentralButton>& LiveButton() {
    static platform::WeakHandle<CentralButton> live;
    return live;
}

// Where the bottom row keeps the button.
constexpr float RowY = 130.0f;
constexpr float RowZ = -10.0f;

}  // namespace

void CentralButton::Load() {
    throw platform::NotSupportedError("Loading CenterButton without parameters doesn't supported!");
}

void CentralButton::Load(Types type) {
    _type = type;
    CollectionPath = Atlases::Gameplay;
    NormalSpritePath = type == Types::Army ? "ArmyButton" : "MapButton";

    _icon = &AddChildControl<KSprite>(Object(), "StatusBack", {57.0f, -32.0f, -0.1f});
    _icon->SetColor(Palette::LightGreen);
    _icon->Load(Atlases::Gameplay, "ButtonCounter");

    _counter = &AddChildControl<KText>(_icon->Object(), "StatusText", {0.0f, -3.0f, -0.1f});
    _counter->FontPath = "Fonts/Stavrel";
    _counter->SetFontSize(36);
    _counter->SetHorizontalAlignment(HorizontalAlignment::Center);
    _counter->SetVerticalAlignment(VerticalAlignment::Center);
    _counter->SetColor(platform::Color::Black());
    _counter->SetText("!");
    _counter->Load();

    // The badge starts inactive and with zero width; ShowNotification activates it and flips it
    // in.
    _icon->SetScale({0.0f, 1.0f, 1.0f});
    _icon->Object().SetActive(false);

    OnPressed.Add([this](KButton& sender) { OnCentralPressed(sender); });
    KSpriteButton::Load();
    LiveButton() = platform::WeakHandle<CentralButton>(this);
}

// The type changes at once, but the sprite only when the flip-out ends. If the type is already
// set, the call returns without running `action`, unless Show has set _typeForgotten.
void CentralButton::SetType(Types value, Callback action) {
    if (value == _type && !_typeForgotten) {
        return;
    }
    _typeForgotten = false;
    // Normal without redrawing: the flip-out's end draws the new sprite.
    _state = &States::Normal();
    _type = value;
    _isFlipping = true;
    // Also ends the endless bounce of the EndTurn type.
    StopAllActions();
    Animations::VerticalFlipOut(*this, 0.0f, std::nullopt,
                                [this, action = std::move(action)]() mutable { OnFlippedOut(std::move(action)); });
}

void CentralButton::OnFlippedOut(Callback action) {
    switch (_type) {
    case Types::EndTurn:
        NormalSpritePath = "EndTurnButton";
        Bounce();
        break;
    case Types::Map:
        NormalSpritePath = "MapButton";
        break;
    case Types::Army: {
        NormalSpritePath = "ArmyButton";
        const bool brokers = _host != nullptr && _host->IsBrokersBoardAbleToOpen();
        Events::Instance().Raise(
            ConsulStateEvent(true, brokers ? ButtonStates::Normal() : ButtonStates::Disabled()));
        break;
    }
    }
    if (_sprite != nullptr) {
        // Has to follow the switch, which sets the path for the new type.
        _sprite->SetSprite(_data, State() == States::Disabled() ? DisabledSpritePath() : NormalSpritePath);
    }
    // Runs while the button is flipped out and before _isHidden is read, so an action that calls
    // Hide keeps the button out of view.
    if (action) {
        action();
    }
    // A hidden button stays flipped out with _isFlipping still set; the flip-in after a later Show
    // clears it.
    if (!_isHidden) {
        Animations::VerticalFlipIn(*this, 0.0f, [this] { _isFlipping = false; }, 1.0f);
    }
}

void CentralButton::Show() {
    _isFlipping = true;
    _isHidden = false;
    StopAllActions();
    FlipIn();
}

void CentralButton::FlipIn() {
    Animations::VerticalFlipIn(*this, 0.0f, [this] { _isFlipping = false; }, 1.0f);
}

// Setting _typeForgotten carries SetType past its equality test, so showing the same type again
// still flips the button and runs the action.
void CentralButton::Show(Types value, Callback action) {
    _isHidden = false;
    StopAllActions();
    _typeForgotten = true;
    SetType(value, std::move(action));
}

// Both flags stay set after the flip-out, so presses are ignored until the button is shown again.
void CentralButton::Hide(Callback callBack) {
    _isFlipping = true;
    _isHidden = true;
    StopAllActions();
    Animations::VerticalFlipOut(*this, 0.0f, std::nullopt, std::move(callBack));
}

// One round lasts about 6.1 s: a 5 s wait, 0.7 s growing to 1.17 and 0.4 s back to 1. It repeats
// until StopAllActions.
void CentralButton::Bounce() {
    auto grow = std::make_unique<ActionEaseElasticOut>(
        std::make_unique<ActionEaseBackIn>(std::make_unique<ActionScaleTo>(1.17f, 0.7f), 1.70158f), 0.7853982f);
    auto back = std::make_unique<ActionEaseBounceOut>(std::make_unique<ActionScaleTo>(1.0f, 0.4f));
    RunAction(std::make_shared<ActionRepeatForever>(
        std::make_unique<ActionSequence>(std::make_unique<ActionDelay>(5.0f), std::move(grow), std::move(back))));
}

void CentralButton::ShowNotification() {
    if (_icon == nullptr) {
        return;
    }
    _icon->Object().SetActive(true);
    Animations::VerticalFlipIn(*_icon, 0.0f, {}, 1.0f);
}

void CentralButton::HideNotification() {
    if (_icon == nullptr) {
        return;
    }
    KSprite* badge = _icon;
    // The badge is deactivated only when the flip-out ends, as doing it at once would hide the
    // animation.
    Animations::VerticalFlipOut(*_icon, 0.0f, std::nullopt, [badge] { badge->Object().SetActive(false); });
}

// Passes on only the opacity, so the badge and its text keep their own colours while fading with
// the button. Load creates the counter right after the icon, so the one null test covers both.
void CentralButton::SetColor(platform::Color color) {
    KSpriteButton::SetColor(color);
    if (_icon != nullptr) {
        _icon->SetColor(Ostra::ColorExtensions::SetOpacity(_icon->Color(), color.a));
        _counter->SetColor(Ostra::ColorExtensions::SetOpacity(_counter->Color(), color.a));
    }
}

// In the Army type the host gets a callback that turns the button into the Map type. The other
// types both leave through ExitToMap, where NextTurn and not the type is passed on.
void CentralButton::OnCentralPressed(KButton& sender) {
    (void)sender;
    if (_isFlipping || _isHidden) {
        return;
    }
    if (_host == nullptr) {
        platform::Log::Error("The central button has no gameplay root to open the army hall or the map");
        return;
    }
    if (_type == Types::Army) {
        _host->OpenArmyManagement([this] { SetType(Types::Map); });
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx("Audio/SFX/click_map");
    }
    _host->ExitToMap(NextTurn, LastAudienceRegion);
}

// Static, so it works on the live button and does nothing without one. It puts the button back at
// the screen's centre in the bottom row, then has the host show its panels.
void CentralButton::RestoreUI() {
    CentralButton* button = Live();
    if (button == nullptr) {
        return;
    }
    button->Object().transform().SetPosition({Help::ScreenCenter().x, RowY, RowZ});
    if (button->_host != nullptr) {
        button->_host->ShowPanels();
    }
}

CentralButton* CentralButton::Live() {
    return LiveButton().Get();
}

void CentralButton::OnDestroy() {
    // A newer button may have taken over the handle in its Load, so only the button's own entry is
    // cleared.
    if (LiveButton().Get() == this) {
        LiveButton().Reset();
    }
    KSpriteButton::OnDestroy();
}

}  // namespace Alpha

/*
 * Builds a sprite button with a coloured badge sprite and a number parented to it, then forwards
 * state, sorting order, layer and alpha from the button to those two. The Load with a sprite name
 * must run before the start handler, because the plain Load that handler would call throws. Show
 * and Hide share the Hided flag, so each flip runs only when the flag really changes.
 */
#include "ui/controls/CounterButton.hpp"

#include "framework/core/ColorExtensions.hpp"
#include "platform/io/errors.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

void CounterButton::Load(const std::string& activeSpriteName) {
    NormalSpritePath = activeSpriteName;
    CollectionPath = Atlases::Gameplay;
    _icon = &AddChildControl<KSprite>(Object(), "CounterBack", {48.0f, -32.0f, -0.1f});
    _icon->SetColor(Palette::LightGreen);
    _icon->Load(Atlases::Gameplay, "ButtonCounter");
    // Loaded by its start handler: it shows "0" until the updater sets a text.
    _counter = &AddChildControl<KText>(_icon->Object(), "Counter", {0.0f, -3.0f, -4.0f});
    _counter->FontPath = "Fonts/Stavrel";
    _counter->SetFontSize(36);
    _counter->SetColor(platform::Color::Black());
    KSpriteButton::Load();
}

void CounterButton::Load() {
    throw platform::NotSupportedError("Loading CounterButton without parameters doesn't supported!");
}

void CounterButton::SetState(const States& state) {
    KSpriteButton::SetState(state);
    if (_icon != nullptr) {
        _icon->SetColor(state == States::Disabled() ? Palette::MiddleGray : Palette::LightGreen);
    }
}

// Load creates the badge and the number together, so the test of _icon covers _counter as well.
void CounterButton::SetSortingOrder(int order) {
    KSpriteButton::SetSortingOrder(order);
    if (_isLoaded && _icon != nullptr) {
        _icon->SetSortingOrder(order);
        _counter->SetSortingOrder(order);
    }
}

void CounterButton::SetLayer(int layer) {
    KSpriteButton::SetLayer(layer);
    if (_isLoaded && _icon != nullptr) {
        _icon->SetLayer(layer);
        _counter->SetLayer(layer);
    }
}

// Only the alpha travels on to the children, so fading the button leaves the badge green or grey
// and the number black.
void CounterButton::SetColor(platform::Color color) {
    KSpriteButton::SetColor(color);
    if (_icon != nullptr) {
        _icon->SetColor(Ostra::ColorExtensions::SetOpacity(_icon->Color(), color.a));
        _counter->SetColor(Ostra::ColorExtensions::SetOpacity(_counter->Color(), color.a));
    }
}

void CounterButton::Show() {
    if (Hided) {
        Hided = false;
        Animations::VerticalFlipIn(*this, 0.0f, {}, 1.0f);
    }
}

// When the button is already hidden, callBack is dropped without being called, so do not wait on
// it after a second Hide.
void CounterButton::Hide(std::function<void()> callBack) {
    if (!Hided) {
        Hided = true;
        // Ends running actions first, so that an unfinished flip from Show does not work against
        // the flip out.
        StopAllActions();
        Animations::VerticalFlipOut(*this, 0.0f, std::nullopt, std::move(callBack));
    }
}

// The number is parented to the badge, so switching off this one object takes both away.
void CounterButton::DisableCounter() {
    if (_icon != nullptr) {
        _icon->Object().SetActive(false);
    }
}

}  // namespace Alpha

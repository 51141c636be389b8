/*
 * Shows a short message on a strip and removes it again by itself. Load builds the text, the strip
 * and the tap area, then starts the growing in; from then on Update counts the remaining life
 * down. A tap or the end of that life leads to AnimateOut, which sets _closing and destroys the
 * object at the end of its animation. _closing is never cleared, and it stops the countdown,
 * further taps and Refresh.
 */
#include "battle/views/BattleHint.hpp"

#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/io/Log.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KMesh.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

// Builds nothing and leaves _isLoaded alone, so Update has no life to count down.
void BattleHint::Load() {
    platform::Log::Error("Can't load BattleHint without parameters!");
}

void BattleHint::Load(const std::string& text, platform::Vector3 position) {
    transform().SetPosition(position);
    _back = &AddChildControl<KMesh>(Object(), "Back", {});
    _text = &AddChildControl<KText>(_back->Object(), "Text", {0, 0, -0.1f});
    _text->FontPath = "Fonts/Stavrel";
    _text->SetFontSize(42);
    _text->SetColor(Palette::AlmostBlack);
    _text->SetText(text);
    // The wrap width is set before the text is loaded and measured, because the strip's height
    // comes from the wrapped text: a text 90 tall gets a strip of 130.
    _text->SetMaxWidth(0.7f * Help::ScreenSize().x);
    _text->Load();
    _back->Load({0.8f * Help::ScreenSize().x, _text->Size().y + 40.0f}, Palette::FreeYellow);
    auto& collider = Object().AddComponent<platform::BoxCollider2D>();
    // The collider is as large as the strip, so a tap beside the text counts too.
    collider.SetSize(_back->Size());
    _tap = &Object().AddComponent<platform::TapGesture>();
    _tap->StateChanged.Add([this](const platform::GestureStateChange& change) {
        // Without the _closing test a second tap would start the closing animation over.
        if (change.State == platform::GestureState::Recognized && !_closing) {
            AnimateOut();
        }
    });
    _isLoaded = true;
    AnimateIn();
}

// Uses the same measures as Load, so a change to one belongs in both. The new text must be set
// before this call.
void BattleHint::FitStrip() {
    _back->SetSize({0.8f * Help::ScreenSize().x, _text->Size().y + 40.0f});
    if (auto* collider = Object().GetComponent<platform::BoxCollider2D>()) {
        collider->SetSize(_back->Size());
    }
}

bool BattleHint::Refresh(const std::string& text) {
    if (_closing) {
        return false;
    }
    _text->SetText(text);
    FitStrip();
    _lifeTime = LifeTime;
    return true;
}

platform::Color BattleHint::Color() const {
    return _back != nullptr ? _back->Color() : KGUI::Color();
}

// Strip and text keep their own colours and take the alpha, so fading from a transparent white
// does not turn them white.
void BattleHint::SetColor(platform::Color color) {
    KGUI::SetColor(color);
    if (_back != nullptr) {
        platform::Color strip = _back->Color();
        strip.a = color.a;
        _back->SetColor(strip);
    }
    if (_text != nullptr) {
        platform::Color text = _text->Color();
        text.a = color.a;
        _text->SetColor(text);
    }
}

void BattleHint::AnimateIn() {
    SetColor(Palette::WhiteTransparent);
    transform().SetLocalScale({0.7f, 0, 0});
    RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionUnion>(
        std::make_unique<ActionOpacityTo>(1.0f, 0.25f), std::make_unique<ActionScaleTo>(1.0f, 0.25f))));
}

void BattleHint::AnimateOut() {
    _closing = true;
    // Ends a growing in that is still running, which would otherwise pull opacity and scale the
    // other way.
    StopAllActions();
    RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionUnion>(
            std::make_unique<ActionOpacityTo>(0.0f, 0.25f),
            std::make_unique<ActionScaleTo>(platform::Vector3{0.7f, 0, 1}, 0.25f))),
        std::make_unique<ActionDestroy>(&Object())));
}

void BattleHint::Update() {
    // Once the life is over _lifeTime stays at or below zero. Without the _closing test each frame
    // would stop and restart the closing, and the hint would never reach its destroy step.
    if (_closing || !_isLoaded) {
        return;
    }
    _lifeTime -= platform::Engine::Get().Time().DeltaTime();
    if (_lifeTime <= 0.0f) {
        AnimateOut();
    }
}

}  // namespace Alpha

#pragma once

#include "core/ButtonStates.hpp"
#include "framework/core/Event.hpp"
#include "ui/controls/KGUI.hpp"
#include "ui/text/label_types.hpp"

#include <memory>
#include <string>

namespace platform {
class AudioClip;
class BoxCollider;
class PressGesture;
class ReleaseGesture;
class TapGesture;
}  // namespace platform

namespace Alpha {

class KText;

// The base of the button family: a state, an optional label, the press, release and tap
// gestures on a box collider at least Help::TouchAreaMinSize large, a click and a
// refused-press sound, and OnPressed. A press shows the pressed look, the release restores
// it and clicks, only a tap raises OnPressed; a disabled button changes nothing and plays
// the refused-press sound on a press. The base draws only its label.
class KButton : public KGUI {
public:
    using States = ButtonStates;

    // The click of buttons without a ClickSfx of their own; empty until the start-up sets
    // it.
    static inline std::shared_ptr<const platform::AudioClip> ClickDefaultSfx;

    // Raised on a tap with the button as the sender.
    Ostra::Event<KButton&> OnPressed;

    // Label settings, set before Load; an empty FontPath means no label.
    std::string FontPath;
    int FontSize = 36;
    platform::Color TextColor = platform::Color::White();
    HorizontalAlignment TextHorizontalAnchor = HorizontalAlignment::Center;
    VerticalAlignment TextVerticalAnchor = VerticalAlignment::Center;
    // The label's alpha while disabled (the base look only).
    float TransparencyFactor = 0.6f;
    float TextOffsetY = 0.0f;
    float TextOffsetX = 0.0f;

    std::shared_ptr<const platform::AudioClip> ClickSfx;
    std::shared_ptr<const platform::AudioClip> InactiveClickSfx;

    const States& State() const { return *_state; }
    virtual void SetState(const States& state);
    virtual std::string Text() const;
    virtual void SetText(const std::string& text);
    KText* Label() const { return _label; }
    void SetLabel(KText* label) { _label = label; }
    platform::BoxCollider* Collider() const { return _collider; }

    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;
    void Load() override;

    // Raises OnPressed (screens also press buttons from code).
    virtual void InvokePress();

protected:
    void Awake() override;
    virtual void OnPress();
    virtual void OnInactivePress();
    virtual void OnUnpress();
    // Plays ClickSfx, else ClickDefaultSfx.
    void PlayClick() const;

    // The common build every button's Load runs after drawing its own sprite: the label,
    // the gestures, the collider, the subscriptions.
    void BuildButton();

    const States* _state = &States::Normal();
    std::string _text;
    KText* _label = nullptr;
    platform::BoxCollider* _collider = nullptr;

private:
    void OnPressRecognized();
    void OnReleaseRecognized();
    void OnTapRecognized();
};

}  // namespace Alpha

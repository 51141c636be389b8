/*
 * Turns recognised gestures into state changes, sounds and the OnPressed event. Each gesture goes
 * to a private handler that checks for Disabled and then calls a virtual hook, so subclasses can
 * change the reaction without repeating the check. BuildButton reads the label settings once;
 * afterwards text, sorting order and layer go straight to the label if there is one.
 */
#include "ui/controls/KButton.hpp"

#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/gestures/PressGesture.hpp"
#include "platform/gestures/ReleaseGesture.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "ui/Audio.hpp"
#include "ui/controls/KText.hpp"

#include <algorithm>

namespace Alpha {
namespace {

// Without a SoundManager instance the sound is skipped silently.
void PlaySfx(const std::shared_ptr<const platform::AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx(clip);
    }
}

// Calls `handler` when the gesture reports its recognised (ended) state, and only then.
template <class Gesture>
void OnRecognized(Gesture& gesture, std::function<void()> handler) {
    gesture.StateChanged.Add([handler = std::move(handler)](const platform::GestureStateChange& change) {
        if (change.State == platform::GestureState::Recognized) {
            handler();
        }
    });
}

}  // namespace

// An override of Awake has to call this one, otherwise InactiveClickSfx stays empty and a disabled
// press does nothing.
void KButton::Awake() {
    InactiveClickSfx = SoundManager::GetClip(Audio::NotAvailableSfx);
}

// Keeps the address of the argument, not a copy, so pass one of the shared States values and never
// a temporary. The label's alpha is overwritten each time: TransparencyFactor when disabled,
// otherwise 1.
void KButton::SetState(const States& state) {
    _state = &state;
    if (_label != nullptr) {
        const platform::Color color = _label->Color();
        _label->SetColor({color.r, color.g, color.b, state == States::Disabled() ? TransparencyFactor : 1.0f});
    }
}

std::string KButton::Text() const {
    return _label != nullptr ? _label->Text() : _text;
}

void KButton::SetText(const std::string& text) {
    // Kept even without a label, so that a text set before Load is there for BuildButton to hand
    // over.
    _text = text;
    if (_label != nullptr) {
        _label->SetText(text);
    }
}

void KButton::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (_label != nullptr) {
        _label->SetSortingOrder(order);
    }
}

void KButton::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    if (_label != nullptr) {
        _label->SetLayer(layer);
    }
}

void KButton::Load() {
    BuildButton();
}

void KButton::BuildButton() {
    // With no font path _label stays null, which is why the other methods test it before use.
    if (!FontPath.empty()) {
        platform::SceneObject& child = platform::SceneObject::Create("Label");
        child.SetLayer(Object().Layer());
        child.SetParent(&Object(), false);
        _label = &child.AddComponent<KText>();
        _label->SetSortingOrder(_sortingOrder);
        child.transform().SetLocalPosition({TextOffsetX, TextOffsetY, -2.0f});
        _label->FontPath = FontPath;
        _label->SetFontSize(FontSize);
        _label->SetText(_text);
        _label->SetColor(TextColor);
        _label->SetHorizontalAlignment(TextHorizontalAnchor);
        _label->SetVerticalAlignment(TextVerticalAnchor);
        _label->Load();
    }
    auto& press = Object().AddComponent<platform::PressGesture>();
    auto& release = Object().AddComponent<platform::ReleaseGesture>();
    auto& tap = Object().AddComponent<platform::TapGesture>();
    _collider = &Object().AddComponent<platform::BoxCollider>();
    // Each axis is raised on its own, and a larger size is kept: if the minimum were 60 by 60, a
    // 200 by 40 collider would become 200 by 60.
    const platform::Vector3 size = _collider->Size();
    _collider->SetSize({std::max(size.x, Help::TouchAreaMinSize.x), std::max(size.y, Help::TouchAreaMinSize.y), size.z});
    OnRecognized(press, [this] { OnPressRecognized(); });
    OnRecognized(release, [this] { OnReleaseRecognized(); });
    OnRecognized(tap, [this] { OnTapRecognized(); });
    _isLoaded = true;
}

// While disabled, OnInactivePress runs only if InactiveClickSfx is set, so clearing that clip
// turns off the hook along with the sound.
void KButton::OnPressRecognized() {
    if (State() != States::Disabled()) {
        OnPress();
    } else if (InactiveClickSfx != nullptr) {
        OnInactivePress();
        PlaySfx(InactiveClickSfx);
    }
}

// A button disabled between press and release ignores the release, so it is not put back to
// Normal.
void KButton::OnReleaseRecognized() {
    if (State() != States::Disabled()) {
        OnUnpress();
    }
}

// With no subscribers a tap stops here, so an override of InvokePress is not reached by it either.
void KButton::OnTapRecognized() {
    if (!OnPressed.Empty() && State() != States::Disabled()) {
        InvokePress();
    }
}

void KButton::InvokePress() {
    OnPressed.Raise(*this);
}

void KButton::OnPress() {
    SetState(States::Pressed());
}

void KButton::OnInactivePress() {}

void KButton::OnUnpress() {
    SetState(States::Normal());
    PlayClick();
}

void KButton::PlayClick() const {
    PlaySfx(ClickSfx != nullptr ? ClickSfx : ClickDefaultSfx);
}

}  // namespace Alpha

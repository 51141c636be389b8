/*
 * Puts a face and an icon on a plain KButton and turns the face to show whose turn it is. The two
 * sprites are siblings under the button, so Switch turns the face while the icon stays upright.
 * Load must run before Switch, which uses _back unchecked.
 */
#include "battle/controls/TurnButton.hpp"

#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>

namespace Alpha {

namespace {

constexpr platform::Color PressedFace{0.8f, 0.8f, 0.8f, 1.0f};
constexpr float TurnSeconds = 0.4f;

}  // namespace

void TurnButton::Load() {
    KButton::Load();
    _back = &AddChildControl<KSprite>(Object(), "Back", {0, 0, 0});
    _back->SetLayer(Layer());
    _back->Load(Atlases::Gameplay, "TurnButton");
    _icon = &AddChildControl<KSprite>(Object(), "Icon", {0, 0, -0.1f});
    _icon->SetLayer(Layer());
    _icon->Load(Atlases::Gameplay, "TurnIcon");
    // The base built its touch area before there was a face to measure.
    const platform::Vector2 face = _back->Size();
    const platform::Vector3 area = _collider->Size();
    _collider->SetSize({std::max(face.x, area.x), std::max(face.y, area.y), area.z});
}

void TurnButton::SetState(const States& state) {
    KButton::SetState(state);
    // Until Load has made the face, a state set here reaches only the base.
    if (_back != nullptr) {
        _back->SetColor(state == States::Pressed() ? PressedFace : platform::Color::White());
    }
}

void TurnButton::Switch(bool left) {
    // A turn still under way is stopped first, or two actions would pull the face towards
    // different angles.
    if (_rotateAction != nullptr) {
        _back->StopAction(*_rotateAction);
    }
    _rotateAction = std::make_shared<ActionEaseExponentialOut>(
        std::make_unique<ActionRotateTo>(platform::Vector3{0, 0, left ? 0.0f : 180.0f}, TurnSeconds));
    _back->RunAction(_rotateAction);
}

}  // namespace Alpha

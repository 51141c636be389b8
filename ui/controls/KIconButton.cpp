/*
 * Adds an icon child to the simple button and sends it the same sorting order, layer and colour.
 * The combo variant changes only the press cycle: its release leaves out the return to Normal,
 * which is what makes the press latch.
 */
#include "ui/controls/KIconButton.hpp"

#include "platform/engine/SceneObject.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSlicedSprite.hpp"

namespace Alpha {

void KIconButton::Load() {
    KSimpleButton::Load();
    platform::SceneObject& child = platform::SceneObject::Create("Icon", &Object());
    child.transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    child.SetLayer(Object().Layer());
    Icon = &child.AddComponent<KSprite>();
    // KSimpleButton::Load has already passed the order on while Icon was still null, so the icon
    // must be given it here.
    Icon->SetSortingOrder(_sortingOrder);
    Icon->Load(CollectionPath, IconName);
}

void KIconButton::SetSortingOrder(int order) {
    KSimpleButton::SetSortingOrder(order);
    if (Icon != nullptr) {
        Icon->SetSortingOrder(order);
    }
}

void KIconButton::SetLayer(int layer) {
    KSimpleButton::SetLayer(layer);
    if (Icon != nullptr) {
        Icon->SetLayer(layer);
    }
}

void KIconButton::SetColor(platform::Color color) {
    // This may load the button first and so create the icon, which is why Icon is tested only
    // afterwards.
    KSimpleButton::SetColor(color);
    if (Icon != nullptr) {
        Icon->SetColor(color);
    }
}

void KComboButton::Load() {
    KIconButton::Load();
    // Loading paints the sprite in the normal colour, so a Pressed state set earlier has to be
    // painted again.
    if (State() == States::Pressed()) {
        _sprite->SetColor(PressedColor());
    }
}

void KComboButton::SetState(const States& state) {
    KSimpleButton::SetState(state);
    // A state set before Load is recorded without a bounce.
    if (_isLoaded && state == States::Pressed()) {
        Animations::XBounce(*this, 0.2f);
    }
}

// Acts only from Normal, so pressing a latched button does not bounce it again.
void KComboButton::OnPress() {
    if (State() == States::Normal()) {
        SetState(States::Pressed());
    }
}

void KComboButton::OnUnpress() {
    PlayClick();
}

}  // namespace Alpha

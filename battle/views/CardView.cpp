/*
 * Builds a card's face from sprites and number texts, turns tap and pan gestures into handler
 * calls, and keeps the numbers, the level badge and the face-down mask up to date. A Load overload
 * comes first: the one for a card hangs its parts under a Content child, the one for a faction
 * puts fewer parts straight on the view and leaves Card null. The setters test these pointers, so
 * where a part or the card is missing they store the value or do nothing. Card and view point at
 * each other from Load on, and OnDestroy cuts the card's link.
 */
#include "battle/views/CardView.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/battle_effects.hpp"
#include "core/world/Faction.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>

namespace Alpha {

using platform::Vector3;

bool CardView::_buffing = false;

// Creates no parts: the view stays empty and its size is zero.
void CardView::Load() {
    platform::Log::Error("CardView: a card view loads with a card or a faction");
}

// The part takes the view's layer when it is made, so one added late, such as the mask from Hide,
// lands on the same layer as the rest.
KSprite& CardView::AddSprite(platform::SceneObject& parent, const std::string& name, Vector3 at,
                             const std::string& sprite, platform::Color color) {
    KSprite& part = AddChildControl<KSprite>(parent, name, at);
    Adopt(part.Object());
    part.SetColor(color);
    part.Load(Atlases::Cards, sprite);
    return part;
}

// Needs _content. The text starts at its origin because its final place depends on its width,
// which SetHP and SetATK measure later.
KText& CardView::AddNumber(const std::string& name, int value) {
    KText& text = AddChildControl<KText>(*_content, name, {});
    Adopt(text.Object());
    text.FontPath = CardNumberFont;
    text.SetFontSize(CardNumberSize);
    text.SetColor(Palette::AlmostBlack);
    text.SetText(std::to_string(value));
    text.Load();
    return text;
}

void CardView::Adopt(platform::SceneObject& part) const {
    part.SetLayerRecursively(Object().Layer());
}

void CardView::Load(bool battle, bool available, Alpha::Card& card) {
    Card = &card;
    // The card's link back to its view; a later view of the same card replaces it.
    card.View.Set(this);
    Available = available;
    _back = &Object().AddComponent<KSprite>();
    _back->Load(Atlases::Cards, available ? "CardBack" : "CardBackRed");
    _content = &platform::SceneObject::Create("Content", &Object());
    _content->transform().SetLocalPosition({});
    Adopt(*_content);
    _art = &AddSprite(*_content, "Art", {0, 27, -0.05f}, std::string(CardTypeName(card.GetType())),
                      platform::Color::White());
    _swords = &AddSprite(*_content, "Swords", {-46, -57, -0.18f}, "CardATK", Palette::AttackIcon);
    // Shows the stored number for now, 0 unless SetHP ran earlier; the card's own values come at
    // the end of this method.
    _health = &AddNumber("HP", _hp);
    _heart = &AddSprite(*_content, "Heart", {}, "CardHP", Palette::HealthIcon);
    _attack = &AddNumber("ATK", _atk);
    _level = &AddSprite(*_content, "Level", {65, -40, -0.18f}, "Level" + std::to_string(card.Level()),
                        platform::Color::White());
    for (const Ability ability : card.Abilities) {
        TryAddAbilityIcon(ability, false);
    }
    auto& collider = Object().AddComponent<platform::BoxCollider2D>();
    // The frame must be loaded by now, since its size becomes the touch area.
    collider.SetSize(_back->Size());
    if (!battle) {
        LoadCost();
    }
    AddInput(true);
    // A card with ATK 0 shows 1, one with ATK 5 shows 5. Both setters run last because without
    // Card and their text they would only store the value.
    SetATK(std::max(card.ATK(), 1));
    SetHP(card.HP());
    _isLoaded = true;
}

// There is no Content object, number or pan gesture here, so this face answers taps only.
void CardView::Load(const Faction& faction, bool showIcons) {
    _back = &Object().AddComponent<KSprite>();
    _back->Load(Atlases::Cards, "CardBack");
    platform::SceneObject& self = Object();
    _art = &AddSprite(self, "Art", {0, 27, -0.05f}, faction.KeyName + "Back", platform::Color::White());
    if (showIcons) {
        _swords = &AddSprite(self, "Swords", {-46, -57, -0.1f}, "CardATK", Palette::ButtonsGray);
        _heart = &AddSprite(self, "Heart", {46, -57, -0.1f}, "CardHP", Palette::ButtonsGray);
    } else {
        AddSprite(self, "Plus", {0, -70, -0.05f}, "BuyCard", platform::Color::White());
    }
    auto& collider = self.AddComponent<platform::BoxCollider2D>();
    collider.SetSize(_back->Size());
    AddInput(false);
    _isLoaded = true;
}

// The handlers are looked up when a gesture fires, so they may be set or replaced after Load; an
// empty one is skipped.
void CardView::AddInput(bool pan) {
    _tap = &Object().AddComponent<platform::TapGesture>();
    _tap->StateChanged.Add([this](const platform::GestureStateChange& change) {
        if (change.State == platform::GestureState::Recognized && OnTap) {
            OnTap(*this, {}, {});
        }
    });
    if (!pan) {
        return;
    }
    _pan = &Object().AddComponent<platform::PanGesture>();
    _pan->SetThresholdAxis(platform::PanAxis::Y);
    _pan->StateChanged.Add([this](const platform::GestureStateChange& change) { OnPan(change); });
}

// OnDrag gets each single step, OnDrop and OnDragFailed the sum of all steps. Steps of (0, 10, 0)
// and (5, 20, 0) end in a drop with (5, 30, 0).
void CardView::OnPan(const platform::GestureStateChange& change) {
    const platform::Vector2 screen = _pan->ScreenPosition();
    switch (change.State) {
        case platform::GestureState::Began:
        case platform::GestureState::Changed: {
            // The step in the parent's units, so a handler adding it to the local position
            // follows the finger whatever the card's own scale.
            const platform::Transform* parent = transform().Parent();
            const Vector3 world = _pan->WorldDeltaPosition();
            const Vector3 step = parent != nullptr ? parent->InverseTransformVector(world) : world;
            // Cleared before the addition, so the first step already counts towards the sum.
            if (change.State == platform::GestureState::Began) {
                _panProgress = {};
            }
            _panProgress = _panProgress + step;
            if (OnDrag) {
                OnDrag(*this, step, screen);
            }
            break;
        }
        case platform::GestureState::Ended:
        // A cancelled pan ends as a drop too; only Failed reaches OnDragFailed.
        case platform::GestureState::Cancelled:
            if (OnDrop) {
                OnDrop(*this, _panProgress, screen);
            }
            _panProgress = {};
            break;
        case platform::GestureState::Failed:
            if (OnDragFailed) {
                OnDragFailed(*this, _panProgress, screen);
            }
            _panProgress = {};
            break;
        default:
            _panProgress = {};
            break;
    }
}

void CardView::SetHP(int value) {
    if (_health == nullptr || Card == nullptr) {
        _hp = value;
        return;
    }
    // The look compares the new value with the old one, so _hp must not change before this call.
    const NumberLook look = HPLook(value, _hp, Card->MaxHP, Card->InbornHP());
    _health->SetColor(look.color);
    if (look.buff) {
        BuffEffect(*_health, value);
    }
    _hp = value;
    _health->SetText(std::to_string(value));
    // Measured after the new text is set: going from 9 to 10 changes the width, and both the
    // number and the heart are placed by it.
    const float width = _health->Size().x;
    _health->transform().SetLocalPosition(HPTextPosition(width));
    _heart->transform().SetLocalPosition(HeartPosition(width));
}

// Works in the same order as SetHP, but the colour depends on the inborn ATK alone and the swords
// icon stays where it is.
void CardView::SetATK(int value) {
    if (_attack == nullptr || Card == nullptr) {
        _atk = value;
        return;
    }
    const NumberLook look = ATKLook(value, _atk, Card->InbornATK());
    _attack->SetColor(look.color);
    if (look.buff) {
        BuffEffect(*_attack, value);
    }
    _atk = value;
    _attack->SetText(std::to_string(value));
    _attack->transform().SetLocalPosition(ATKTextPosition(_attack->Size().x));
}

int CardView::Level() const {
    return Card != nullptr ? Card->Level() : 0;
}

void CardView::SetLevel(int value) {
    if (Card == nullptr) {
        return;
    }
    Card->SetLevel(value);
    if (_level != nullptr) {
        // Reads the level back from the card, since the card may have clamped the value.
        _level->SetSpriteName("Level" + std::to_string(Card->Level()));
    }
}

void CardView::Hide() {
    if (_mask == nullptr) {
        // The mask is made on the first call and reused afterwards; at z -0.4 it lies in front of
        // the face's sprites.
        _mask = &AddSprite(Object(), "Mask", {0, 0, -0.4f}, "Back", platform::Color::White());
    } else {
        _mask->Object().SetActive(true);
    }
    // The frame sits on the view's own object, so only its renderer is switched off; deactivating
    // the object would take the mask and the gestures with it.
    if (_back != nullptr && _back->Sprite() != nullptr && _back->Sprite()->Renderer() != nullptr) {
        _back->Sprite()->Renderer()->SetEnabled(false);
    }
    if (_content != nullptr) {
        _content->SetActive(false);
    }
    SetCostVisible(false);
    SetAbilitiesVisible(false);
}

// Leaves the cost badge alone: once Hide has switched it off, it takes a SetCostVisible call to
// show it.
void CardView::Reveal() {
    if (_mask != nullptr) {
        _mask->Object().SetActive(false);
    }
    if (_back != nullptr && _back->Sprite() != nullptr && _back->Sprite()->Renderer() != nullptr) {
        _back->Sprite()->Renderer()->SetEnabled(true);
    }
    if (_content != nullptr) {
        _content->SetActive(true);
    }
    SetAbilitiesVisible(true);
}

bool CardView::IsFlipped() const {
    return _mask != nullptr && _mask->Object().ActiveSelf();
}

void CardView::FixZoneView(bool isPlayer) {
    // A player's card should end face up, an enemy's face down. A player's card already face up
    // (true != false) only shrinks to 0.85; one still face down (true != true is false) flips and
    // is revealed. An enemy's face-up card flips and is hidden.
    if (isPlayer != IsFlipped()) {
        RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(0.85f, 0.2f)));
    } else {
        Animations::VerticalFlip(*this, 0, [this, isPlayer] { isPlayer ? Reveal() : Hide(); }, {}, 0.85f);
    }
    // The flag and the frame are reset together so that they agree.
    IsActiveTaunt = false;
    ShowFrame("CardBack");
}

platform::Vector2 CardView::Size() const {
    return _back != nullptr ? _back->Size() : platform::Vector2{};
}

void CardView::SetSize(platform::Vector2 size) {
    (void)size;
    platform::Log::Error("You can't set the card Size!");
}

// Passes the layer on to all children, since parts copy it only when they are made.
void CardView::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    Object().SetLayerRecursively(layer);
}

void CardView::OnDestroy() {
    KGUI::OnDestroy();
    if (_freezeTarget != nullptr) {
        // The frost's action target is shared and may outlive the view, so its actions are stopped
        // here.
        _freezeTarget->StopAllActions();
    }
    // Another view may have been loaded for the same card since; its link must stay, so only a
    // link to this view is cleared.
    if (Card != nullptr && Card->View.Get() == this) {
        Card->View.Set(nullptr);
    }
}

}  // namespace Alpha

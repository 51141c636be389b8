// The card view's cost badge, availability and ability icons.
#include "battle/views/CardView.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/action_steps.hpp"
#include "battle/views/card_face_rules.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/actions/ActionDyeHard.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

namespace {

constexpr platform::Vector3 CostSize{55.0f, 34.0f, 1.0f};

}  // namespace

// Builds the badge once and gives up without a content object or a card, so callers test _costBack
// afterwards. _costBack and _cost are set together, which is why the other methods check only the
// first before using both.
void CardView::LoadCost() {
    if (_costBack != nullptr || _content == nullptr || Card == nullptr) {
        return;
    }
    _costBack = &AddSprite(*_content, "CostBack", {-69, 99, -0.18f}, "Pixel", Palette::MoneyGreen);
    _costBack->transform().SetLocalScale(CostSize);
    // The offset is in the stretched units of the badge: 0.5 across is 0.5 * 55 = 27.5, and 0.55
    // down is 0.55 * 34 = 18.7.
    _cost = &AddChildControl<KText>(_costBack->Object(), "Cost", {0.5f, -0.55f, -0.01f});
    Adopt(_cost->Object());
    // The inverse scale cancels the parent's (55 * 1/55 = 1), or the digits would be stretched
    // with the badge.
    _cost->transform().SetLocalScale({1.0f / CostSize.x, 1.0f / CostSize.y, 1.0f});
    _cost->FontPath = CardNumberFont;
    _cost->SetFontSize(CardNumberSize);
    _cost->SetText(std::to_string(Card->Data().Cost) + "X");
    _cost->Load();
    ApplyCostColors(Available);
}

void CardView::ApplyCostColors(bool available) {
    if (_costBack == nullptr) {
        return;
    }
    // The present alphas are kept, so recolouring does not reveal a badge that SetCostVisible has
    // hidden.
    const float backAlpha = _costBack->Color().a;
    const float textAlpha = _cost->Color().a;
    platform::Color back = available ? Palette::MoneyGreen : Palette::Red;
    platform::Color text = available ? Palette::AlmostBlack : platform::Color::White();
    back.a = backAlpha;
    text.a = textAlpha;
    _costBack->SetColor(back);
    _cost->SetColor(text);
}

// The badge is built when it is first to be shown, and starts at zero alpha so that it fades in.
// Hiding a badge that was not built does nothing.
void CardView::SetCostVisible(bool value) {
    if (value && _costBack == nullptr) {
        LoadCost();
        if (_costBack == nullptr) {
            return;
        }
        platform::Color back = _costBack->Color();
        platform::Color text = _cost->Color();
        back.a = 0;
        text.a = 0;
        _costBack->SetColor(back);
        _cost->SetColor(text);
    }
    if (_costBack == nullptr) {
        return;
    }
    const float opacity = value ? 1.0f : 0.0f;
    _costBack->RunAction(std::make_shared<ActionOpacityTo>(opacity, 0.2f));
    _cost->RunAction(std::make_shared<ActionOpacityTo>(opacity, 0.2f));
}

void CardView::SetAbilitiesVisible(bool value) {
    for (KSprite* icon : _abilities) {
        icon->RunAction(std::make_shared<ActionOpacityTo>(value ? 1.0f : 0.0f, 0.2f));
    }
}

void CardView::SetAvailability(bool available) {
    Available = available;
    // A locked card keeps the normal frame and cost colours even when unavailable, while Available
    // still records the argument.
    const bool normal = available || (Card != nullptr && Card->Data().Locked());
    // An active taunt owns the frame, so then only the cost colours change.
    if (!IsActiveTaunt) {
        ShowFrame(normal ? "CardBack" : "CardBackRed");
    }
    ApplyCostColors(normal);
}

// Available needs both flags, but the colours follow power alone: with value false and power true
// the card is unavailable and its badge still turns green. The frame is not touched.
void CardView::SetAbleToPlay(bool value, bool power) {
    Available = value && power;
    if (_costBack == nullptr) {
        return;
    }
    _cost->RunAction(std::make_shared<ActionDyeHard>(power ? Palette::AlmostBlack : platform::Color::White(), 0.3f));
    _costBack->RunAction(std::make_shared<ActionDyeHard>(power ? Palette::MoneyGreen : Palette::Red, 0.3f));
}

void CardView::Unlock() {
    for (KSprite* part : {_art, _swords, _heart}) {
        if (part != nullptr) {
            part->SetColor(platform::Color::White());
        }
    }
    for (KText* text : {_health, _attack}) {
        if (text != nullptr) {
            text->SetColor(Palette::AlmostBlack);
        }
    }
    LoadCost();
    SetAvailability(Available);
}

// The icon's object is named after its ability, and that name is the key by which it is found,
// refused as a duplicate and removed. Returns true only when an icon was added.
bool CardView::TryAddAbilityIcon(Ability ability, bool animate) {
    if (!HasFaceIcon(ability) || _content == nullptr) {
        return false;
    }
    const std::string name(AbilityName(ability));
    if (_content->FindChild(name) != nullptr) {
        return false;
    }
    KSprite& icon = AddSprite(*_content, name, {}, name + "Icon",
                              animate ? Palette::WhiteTransparent : platform::Color::White());
    icon.SetActionsLocalMode(true);
    _abilities.push_back(&icon);
    const int count = static_cast<int>(_abilities.size());
    // The new icon is put straight at its final place, the last of count, so PlaceIcons skips it
    // and moves only the others.
    icon.transform().SetLocalPosition(AbilityIconPosition(count - 1, count));
    PlaceIcons();
    if (animate) {
        icon.RunAction(std::make_shared<ActionColorTo>(platform::Color::White(), 0.3f));
    }
    return true;
}

void CardView::PlaceIcons() {
    const int count = static_cast<int>(_abilities.size());
    for (int i = 0; i < count; ++i) {
        KSprite& icon = *_abilities[static_cast<std::size_t>(i)];
        // Exact comparison works here, since TryAddAbilityIcon set the position from the same
        // function with the same arguments.
        if (i == count - 1 && icon.transform().LocalPosition() == AbilityIconPosition(i, count)) {
            continue;
        }
        icon.RunAction(std::make_shared<ActionPositionTo>(AbilityIconPosition(i, count), 0.3f));
    }
}

void CardView::TryRemoveAbilityIcon(Ability ability) {
    const std::string name(AbilityName(ability));
    // Runs from the end, because RemoveAbilityIcon erases the entry and shifts down those after
    // it.
    for (int i = static_cast<int>(_abilities.size()) - 1; i >= 0; --i) {
        if (_abilities[static_cast<std::size_t>(i)]->Object().Name() == name) {
            RemoveAbilityIcon(i);
        }
    }
}

void CardView::RemoveAbilityIcon(int index) {
    if (index < 0 || index >= static_cast<int>(_abilities.size())) {
        return;
    }
    // The icon leaves the list before PlaceIcons runs, so the rest close the gap while this one
    // fades for 0.3 s.
    KSprite* icon = _abilities[static_cast<std::size_t>(index)];
    _abilities.erase(_abilities.begin() + index);
    // Renamed at once, so a new icon of the same ability may come while this one fades.
    icon->Object().SetName(icon->Object().Name() + "Gone");
    icon->RunAction(std::make_shared<ActionSequence>(ColorTo(Palette::WhiteTransparent, 0.3f),
                                                     std::make_unique<ActionDestroy>(&icon->Object())));
    PlaceIcons();
}

// Stale icons go first, then missing ones are added. TryAddAbilityIcon refuses an icon that is
// already there, so those that stay do not fade in again.
void CardView::UpdateAbilityIcons() {
    if (Card == nullptr) {
        return;
    }
    for (int i = static_cast<int>(_abilities.size()) - 1; i >= 0; --i) {
        const auto ability = AbilityFromName(_abilities[static_cast<std::size_t>(i)]->Object().Name());
        if (!ability || !Card->Have(*ability)) {
            RemoveAbilityIcon(i);
        }
    }
    for (const Ability ability : Card->Abilities) {
        TryAddAbilityIcon(ability, true);
    }
}

}  // namespace Alpha

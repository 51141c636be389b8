#include "battle/views/CardView.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/IUnitViews.hpp"
#include "battle/views/action_steps.hpp"
#include "battle/views/battle_effects.hpp"
#include "battle/views/card_strikes.hpp"
#include "core/world/Faction.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/actions/ActionDyeHard.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionKitTarget.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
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

namespace {

using platform::Vector3;

constexpr const char* NumberFont = "Fonts/Stavrel";
constexpr int NumberSize = 26;
// The shield's elastic pop: a quarter turn in radians.
constexpr float ShieldPeriod = 0.7853982f;
constexpr Vector3 CostSize{55.0f, 34.0f, 1.0f};

std::unique_ptr<ActionInterval> ColorTo(platform::Color color, float seconds) {
    return std::make_unique<ActionColorTo>(color, seconds);
}

}  // namespace

bool CardView::_buffing = false;

void CardView::Load() {
    platform::Log::Error("CardView: a card view loads with a card or a faction");
}

KSprite& CardView::AddSprite(platform::SceneObject& parent, const std::string& name, Vector3 at,
                             const std::string& sprite, platform::Color color) {
    KSprite& part = AddChildControl<KSprite>(parent, name, at);
    Adopt(part.Object());
    part.SetColor(color);
    part.Load(Atlases::Cards, sprite);
    return part;
}

KText& CardView::AddNumber(const std::string& name, int value) {
    KText& text = AddChildControl<KText>(*_content, name, {});
    Adopt(text.Object());
    text.FontPath = NumberFont;
    text.SetFontSize(NumberSize);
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
    _health = &AddNumber("HP", _hp);
    _heart = &AddSprite(*_content, "Heart", {}, "CardHP", Palette::HealthIcon);
    _attack = &AddNumber("ATK", _atk);
    _level = &AddSprite(*_content, "Level", {65, -40, -0.18f}, "Level" + std::to_string(card.Level()),
                        platform::Color::White());
    for (const Ability ability : card.Abilities) {
        TryAddAbilityIcon(ability, false);
    }
    auto& collider = Object().AddComponent<platform::BoxCollider2D>();
    collider.SetSize(_back->Size());
    if (!battle) {
        LoadCost();
    }
    AddInput(true);
    SetATK(std::max(card.ATK(), 1));
    SetHP(card.HP());
    _isLoaded = true;
}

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
    const NumberLook look = HPLook(value, _hp, Card->MaxHP, Card->InbornHP());
    _health->SetColor(look.color);
    if (look.buff) {
        BuffEffect(*_health, value);
    }
    _hp = value;
    _health->SetText(std::to_string(value));
    const float width = _health->Size().x;
    _health->transform().SetLocalPosition(HPTextPosition(width));
    _heart->transform().SetLocalPosition(HeartPosition(width));
}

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
        _level->SetSpriteName("Level" + std::to_string(Card->Level()));
    }
}

void CardView::LoadCost() {
    if (_costBack != nullptr || _content == nullptr || Card == nullptr) {
        return;
    }
    _costBack = &AddSprite(*_content, "CostBack", {-69, 99, -0.18f}, "Pixel", Palette::MoneyGreen);
    _costBack->transform().SetLocalScale(CostSize);
    _cost = &AddChildControl<KText>(_costBack->Object(), "Cost", {0.5f, -0.55f, -0.01f});
    Adopt(_cost->Object());
    _cost->transform().SetLocalScale({1.0f / CostSize.x, 1.0f / CostSize.y, 1.0f});
    _cost->FontPath = NumberFont;
    _cost->SetFontSize(NumberSize);
    _cost->SetText(std::to_string(Card->Data().Cost) + "X");
    _cost->Load();
    ApplyCostColors(Available);
}

void CardView::ApplyCostColors(bool available) {
    if (_costBack == nullptr) {
        return;
    }
    const float backAlpha = _costBack->Color().a;
    const float textAlpha = _cost->Color().a;
    platform::Color back = available ? Palette::MoneyGreen : Palette::Red;
    platform::Color text = available ? Palette::AlmostBlack : platform::Color::White();
    back.a = backAlpha;
    text.a = textAlpha;
    _costBack->SetColor(back);
    _cost->SetColor(text);
}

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
    const bool normal = available || (Card != nullptr && Card->Data().Locked());
    if (!IsActiveTaunt) {
        ShowFrame(normal ? "CardBack" : "CardBackRed");
    }
    ApplyCostColors(normal);
}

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
        if (i == count - 1 && icon.transform().LocalPosition() == AbilityIconPosition(i, count)) {
            continue;
        }
        icon.RunAction(std::make_shared<ActionPositionTo>(AbilityIconPosition(i, count), 0.3f));
    }
}

void CardView::TryRemoveAbilityIcon(Ability ability) {
    const std::string name(AbilityName(ability));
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
    KSprite* icon = _abilities[static_cast<std::size_t>(index)];
    _abilities.erase(_abilities.begin() + index);
    // Renamed at once, so a new icon of the same ability may come while this one fades.
    icon->Object().SetName(icon->Object().Name() + "Gone");
    icon->RunAction(std::make_shared<ActionSequence>(ColorTo(Palette::WhiteTransparent, 0.3f),
                                                     std::make_unique<ActionDestroy>(&icon->Object())));
    PlaceIcons();
}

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

void CardView::Hide() {
    if (_mask == nullptr) {
        _mask = &AddSprite(Object(), "Mask", {0, 0, -0.4f}, "Back", platform::Color::White());
    } else {
        _mask->Object().SetActive(true);
    }
    if (_back != nullptr && _back->Sprite() != nullptr && _back->Sprite()->Renderer() != nullptr) {
        _back->Sprite()->Renderer()->SetEnabled(false);
    }
    if (_content != nullptr) {
        _content->SetActive(false);
    }
    SetCostVisible(false);
    SetAbilitiesVisible(false);
}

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
    if (isPlayer != IsFlipped()) {
        RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(0.85f, 0.2f)));
    } else {
        Animations::VerticalFlip(*this, 0, [this, isPlayer] { isPlayer ? Reveal() : Hide(); }, {}, 0.85f);
    }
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

void CardView::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    Object().SetLayerRecursively(layer);
}

void CardView::ShowFrame(const std::string& sprite) {
    if (_back != nullptr && _back->SpriteName() != sprite) {
        _back->SetSpriteName(sprite);
    }
}

void CardView::SwapFrame(const std::string& sprite) {
    if (_back == nullptr || _back->Sprite() == nullptr) {
        return;
    }
    // The frame is the view's own sprite: it shrinks by its own scale, not the object's.
    auto target = std::make_shared<ActionSpriteTarget>(*_back->Sprite(), false);
    target->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionScaleTo>(0.7f, 0.3f)),
        CallStep([this, sprite, target] { ShowFrame(sprite); }),
        std::make_unique<ActionEaseBounceOut>(std::make_unique<ActionScaleTo>(1.0f, 0.2f))));
}

void CardView::ActivateShield() {
    if (Shield != nullptr || _content == nullptr) {
        return;
    }
    TryRemoveAbilityIcon(Ability::Shield);
    Shield = &AddSprite(*_content, "Shield", {0, -6, -0.14f}, "Shield", Palette::WhiteTransparent);
    Shield->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    Shield->RunAction(std::make_shared<ActionEaseElasticOut>(
        std::make_unique<ActionUnion>(std::make_unique<ActionScaleTo>(1.0f, 0.5f),
                                      ColorTo(platform::Color::White(), 0.5f)),
        ShieldPeriod));
    PlayBattleSound("Audio/Cards/Abilities/card_shield");
}

bool CardView::DeactivateShield() {
    if (Shield == nullptr) {
        return false;
    }
    KSprite* shield = Shield;
    const platform::Color clear = Palette::WhiteTransparent;
    const platform::Color white = platform::Color::White();
    shield->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionSequence>(
            ColorTo(clear, 0.2f), ColorTo(white, 0.2f), ColorTo(clear, 0.2f), ColorTo(white, 0.2f),
            ColorTo(clear, 0.2f))),
        CallStep([this, shield] {
            if (Shield == shield) {
                Shield = nullptr;
            }
        }),
        std::make_unique<ActionDestroy>(&shield->Object())));
    PlayBattleSound("Audio/Cards/Abilities/card_shield_disappear");
    return true;
}

void CardView::ActivateStealth() {
    if (_stealth != nullptr || _content == nullptr) {
        return;
    }
    TryRemoveAbilityIcon(Ability::Stealth);
    _stealth = &AddSprite(*_content, "Stealth", {0, 10, -0.13f}, "Stealth", Palette::WhiteTransparent);
    _stealth->RunAction(
        std::make_shared<ActionEaseExponentialOut>(ColorTo(platform::Color::White(), 0.5f)));
    PlayBattleSound("Audio/Cards/Abilities/card_camo");
}

bool CardView::DeactivateStealth() {
    if (_stealth == nullptr) {
        return false;
    }
    KSprite* stealth = _stealth;
    stealth->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionUnion>(
            ColorTo(Palette::WhiteTransparent, 1.0f), std::make_unique<ActionScaleTo>(1.3f, 1.0f))),
        CallStep([this, stealth] {
            if (_stealth == stealth) {
                _stealth = nullptr;
            }
        }),
        std::make_unique<ActionDestroy>(&stealth->Object())));
    return true;
}

void CardView::ActivateTaunt() {
    if (IsActiveTaunt) {
        return;
    }
    if (Card != nullptr && Card->Have(Ability::Stealth)) {
        TryAddAbilityIcon(Ability::Taunt, true);
        return;
    }
    TryRemoveAbilityIcon(Ability::Taunt);
    IsActiveTaunt = true;
    SwapFrame("Taunt");
    PlayBattleSound("Audio/Cards/Abilities/card_ability");
}

void CardView::DeactivateTaunt() {
    if (!IsActiveTaunt) {
        return;
    }
    TryAddAbilityIcon(Ability::Taunt, true);
    IsActiveTaunt = false;
    SwapFrame("CardBack");
}

void CardView::ActivateFreeze() {
    if (_freezeTarget != nullptr || _content == nullptr) {
        return;
    }
    platform::SceneObject* frost = SpawnAsset("Particles/Freeze", {});
    platform::BaseSprite* sprite = frost != nullptr ? frost->GetComponent<platform::BaseSprite>() : nullptr;
    if (sprite == nullptr) {
        return;
    }
    frost->SetParent(_content, false);
    frost->transform().SetLocalPosition({0, 13, -0.17f});
    Adopt(*frost);
    _freeze = sprite;
    _freezeTarget = std::make_shared<ActionSpriteTarget>(*sprite);
    _freezeTarget->RunAction(
        std::make_shared<ActionEaseExponentialOut>(ColorTo(platform::Color::White(), 0.7f)));
}

void CardView::DeactivateFreeze() {
    if (_freezeTarget == nullptr) {
        return;
    }
    auto target = _freezeTarget;
    platform::SceneObject* frost = &_freeze->Object();
    target->StopAllActions();
    target->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(ColorTo(Palette::WhiteTransparent, 0.7f)),
        CallStep([this, target] {
            if (_freezeTarget == target) {
                _freezeTarget = nullptr;
                _freeze = nullptr;
            }
        }),
        std::make_unique<ActionDestroy>(frost)));
}

void CardView::BuffEffect(KText& label, int newValue) {
    Animations::Bubble(label);
    KText& effect = AddChildControl<KText>(label.Object(), "Eff", {0, 0, -0.1f});
    Adopt(effect.Object());
    effect.FontPath = label.FontPath;
    effect.SetFontSize(label.FontSize());
    effect.SetColor(label.Color());
    effect.SetText(std::to_string(newValue));
    effect.Load();
    platform::SceneObject* object = &effect.Object();
    Animations::FadeOnCam(effect, [object] {
        _buffing = false;
        platform::Destroy(object);
    });
    if (!_buffing) {
        _buffing = true;
        PlayBattleSound("Audio/Cards/Abilities/heal");
    }
}

void CardView::Hit(KGUI& target, std::function<HitResult()> action, std::function<void()> callback) {
    PlayHit(*this, target, std::move(action), std::move(callback));
}

void CardView::Shot(KGUI& target, int damage, std::function<HitResult()> action, float delay,
                    std::function<void()> callback) {
    PlayShot(*this, target, damage, std::move(action), delay, std::move(callback));
}

void CardView::ReflectionEffect() {
    if (platform::SceneObject* shine = SpawnAsset("Prefabs/CardReflect", {})) {
        shine->SetParent(&Object(), false);
        shine->transform().SetLocalPosition({0, 9, -0.11f});
        shine->transform().SetLocalScale({1, 1, 1});
        Adopt(*shine);
    }
}

void CardView::PlaySFX(SFX type) {
    PlayBattleSound(CardSoundPath(Card != nullptr ? std::optional(Card->GetType()) : std::nullopt, type,
                                  [](const std::string& path) { return SoundManager::GetClip(path) != nullptr; }));
}

void CardView::PlayPuff() {
    SpawnAsset("Particles/Puff", transform().Position() + Vector3{0, 0, -1});
}

void CardView::Destroy(bool byEnemy) {
    PlayPuff();
    if (byEnemy) {
        PlaySFX(SFX::Death);
    }
    platform::Destroy(&Object());
}

void CardView::ShowEffect(Effect effect, bool shown) {
    switch (effect) {
        case Effect::Shield:
            shown ? ActivateShield() : static_cast<void>(DeactivateShield());
            break;
        case Effect::Stealth:
            shown ? ActivateStealth() : static_cast<void>(DeactivateStealth());
            break;
        case Effect::Taunt:
            shown ? ActivateTaunt() : DeactivateTaunt();
            break;
        case Effect::Freeze:
            shown ? ActivateFreeze() : DeactivateFreeze();
            break;
    }
}

void CardView::ShowAbilityIcon(Ability ability, bool added) {
    if (added) {
        TryAddAbilityIcon(ability, true);
    } else {
        TryRemoveAbilityIcon(ability);
    }
}

void CardView::PlayHeal() {
    HealEffect(transform().Position());
}

void CardView::PlayBlaze() {
    BlazeEffect(transform().Position());
}

void CardView::PlaySound(std::string_view path) {
    PlayBattleSound(std::string(path));
}

void CardView::PlayDestruction() {
    Destroy(true);
}

void CardView::PlayAttack(Attack kind, UnitRef target, int damage, float delay,
                          std::function<HitResult()> damageStep, std::function<void()> endStep) {
    KGUI* view = Units != nullptr ? Units->Find(target) : nullptr;
    if (view == nullptr) {
        // The battle must go on: the damage and the end come at once, unanimated.
        platform::Log::Error("CardView: no view of the attack's target");
        damageStep();
        endStep();
        return;
    }
    if (kind == Attack::Hit) {
        Hit(*view, std::move(damageStep), std::move(endStep));
    } else {
        Shot(*view, damage, std::move(damageStep), delay, std::move(endStep));
    }
}

void CardView::AfterPlay(float seconds, std::function<void()> callback) {
    RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(seconds), CallStep(std::move(callback))));
}

void CardView::OnDestroy() {
    KGUI::OnDestroy();
    if (_freezeTarget != nullptr) {
        _freezeTarget->StopAllActions();
    }
    if (Card != nullptr && Card->View.Get() == this) {
        Card->View.Set(nullptr);
    }
}

}  // namespace Alpha

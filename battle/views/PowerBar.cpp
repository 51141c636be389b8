/*
 * Shows a power value as a counter and a row of crosses, coloured for one of two sides. Load
 * builds the parts and then replays the stored side and value, so both may be set earlier.
 * SetValue changes the value itself, while Reserve, NotEnough and Free only recolour the crosses
 * below it. All cross colouring goes through Dye.
 */
#include "battle/views/PowerBar.hpp"

#include "game/root/actions/ActionTo.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/SpriteDefinition.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>

namespace Alpha {

namespace {

// The bar's sprite is 24 high with rounded ends of 11; its shadow's ends are 25 of 59.
constexpr float BarBorder = 0.45833334f;
constexpr float ShadowBorder = 0.42372882f;
constexpr platform::Color Black{0, 0, 0, 1};

}  // namespace

void PowerBar::Load() {
    SetColor(Palette::DarkRed);
    KSlicedSprite::Load(Atlases::Cards, "ManaBar");
    SetBorder(BarBorder, BarBorder, BarBorder, BarBorder);

    _countBack = &AddChildControl<KSlicedSprite>(Object(), "CountBack", {});
    _countBack->Load(Atlases::Cards, "ManaBar");
    _countBack->SetBorder(BarBorder, BarBorder, BarBorder, BarBorder);
    _countBack->SetSize({79, 53});

    _shadow = &AddChildControl<KSlicedSprite>(Object(), "Shadow", {});
    _shadow->SetColor({1, 1, 1, 0.8f});
    _shadow->Load(Atlases::Cards, "ManaBarShadow");
    _shadow->SetBorder(ShadowBorder, ShadowBorder, ShadowBorder, ShadowBorder);

    _counter = &AddChildControl<KText>(_countBack->Object(), "Counter", {0, -2.5f, -0.1f});
    _counter->FontPath = "Fonts/Stavrel";
    _counter->SetFontSize(28);
    _counter->Load();

    platform::SceneObject& crosses = platform::SceneObject::Create("CrossesBar", &Object());
    for (int i = 0; i < MAX; ++i) {
        KSprite& cross = AddChildControl<KSprite>(crosses, std::to_string(i), {X_SIZE * static_cast<float>(i), 0, 0});
        cross.SetColor(Black);
        cross.Load(Atlases::Cards, "Cross");
        _crosses[static_cast<std::size_t>(i)] = &cross;
    }

    // With a badge 79 wide the bar is 299, from -149.5 to 149.5. The badge's centre is at (79 -
    // 299) / 2 - 1 = -111, and the crosses run from 79 - 149.5 + 22 = -48.5 to 127.5.
    const float countWidth = _countBack->Size().x;
    SetSize({countWidth + 220.0f, 44.0f});
    const platform::Vector2 bar = Size();
    _shadow->transform().SetLocalPosition({0, -18, 0.1f});
    const platform::SpriteDefinition* art = _shadow->Sprite() != nullptr ? _shadow->Sprite()->CurrentSprite() : nullptr;
    const platform::Vector2 own = art != nullptr ? art->size : platform::Vector2{};
    // The shadow is not made smaller than its art; without art the size is zero and the bar's
    // measures decide.
    _shadow->SetSize({std::max(bar.x + 26.0f, own.x), std::max(bar.y, own.y)});
    _countBack->transform().SetLocalPosition({(countWidth - bar.x) / 2.0f - 1.0f, 0, -0.1f});
    crosses.transform().SetLocalPosition({countWidth - bar.x / 2.0f + X_SIZE, 0, -0.1f});
    _isLoaded = true;
    ShowSide();
    SetValue(_value);
}

// Before Load only the clamped value is stored. With 4, crosses 0 to 3 turn white and 4 to 8
// black.
void PowerBar::SetValue(int value) {
    _value = std::clamp(value, 0, MAX);
    if (_counter == nullptr) {
        return;
    }
    _counter->SetText(std::to_string(_value) + " / " + std::to_string(MAX));
    Dye(0, _value, platform::Color::White(), 0.5f);
    Dye(_value, MAX, Black, 0.5f);
}

// The side is recorded at once, but the colours and the value change in the flip's callback, so
// Value() still gives the old power until then. For an unchanged side a new power is ignored
// unless force is set.
void PowerBar::IsPlayer(bool value, int power, bool force) {
    if (!force && value == _isPlayer) {
        return;
    }
    _isPlayer = value;
    Animations::HorizontalFlip(*this, 0, [this, power] {
        ShowSide();
        SetValue(power);
    });
}

void PowerBar::ShowSide() {
    if (_countBack == nullptr) {
        return;
    }
    _countBack->SetColor(_isPlayer ? Palette::LightGreen : Palette::Red);
    _counter->SetColor(_isPlayer ? Black : platform::Color::White());
}

void PowerBar::Reserve(int cost) {
    if (cost < 1 || _value < 1) {
        return;
    }
    // With value 5 and cost 2, crosses 3 and 4 turn grey. Crosses greyed by an earlier call stay
    // grey until Free or another recolouring.
    Dye(std::max(_value - cost, 0), _value, Palette::ButtonsGray, 0.2f);
}

void PowerBar::NotEnough() {
    Dye(0, _value, Palette::Red, 0.2f);
}

void PowerBar::Free() {
    Dye(0, _value, platform::Color::White(), 0.2f);
}

// Colours the crosses from `from` up to but not including `to`. There is no bounds check, so
// callers keep both within 0..MAX.
void PowerBar::Dye(int from, int to, platform::Color color, float seconds) {
    for (int i = from; i < to; ++i) {
        if (KSprite* cross = _crosses[static_cast<std::size_t>(i)]) {
            cross->RunAction(std::make_shared<ActionColorTo>(color, seconds));
        }
    }
}

}  // namespace Alpha

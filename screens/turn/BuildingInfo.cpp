/*
 * Shows one building parameter as an icon with a label to its right. The load creates both
 * children and leaves their content to UpdateView, which can be called again later to switch
 * parameter or count without creating anything; it uses both children unchecked, so the load must
 * come first. Layer and sorting order are passed on to the children, and the size is computed from
 * them, which is why it can't be set.
 */
#include "screens/turn/BuildingInfo.hpp"

#include "core/LangLibrary.hpp"
#include "core/money_format.hpp"
#include "platform/io/errors.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {
namespace {

// Below this a money count is the bank's share in per cent; the oil derricks bring more.
constexpr int kPercentBelow = 50000;

}  // namespace

void BuildingInfo::Load() {
    throw platform::NotImplementedError("Loading BuildingInfo without parameters doesn't supported!");
}

void BuildingInfo::Load(BuildingParam parameter, int counter) {
    _icon = &AddChildControl<KSprite>(Object(), "Icon", {});
    _icon->SetLayer(Layer());
    _icon->SetSortingOrder(_sortingOrder);
    _icon->Load(Atlases::Gameplay, "Buildings" + GetName(parameter));
    const float iconWidth = _icon->Size().x;
    // The width is known only once the sprite is loaded. Moving the icon by half of it puts its
    // left edge at the origin: an icon 40 wide is centred at 20, and the label starts at 40 plus
    // the margin.
    MoveLocal(*_icon, {iconWidth * 0.5f, 0, 0});

    _label = &AddChildControl<KText>(Object(), "Label", {iconWidth + MARGIN, 0, 0});
    _label->SetLayer(Layer());
    _label->SetSortingOrder(_sortingOrder);
    _label->SetHorizontalAlignment(HorizontalAlignment::Left);
    _label->SetFontSize(36);
    _label->FontPath = "Fonts/MyriadPro";
    _label->SetColor(platform::Color::Black());
    _label->Load();

    UpdateView(parameter, counter);
    KGUI::Load();
}

void BuildingInfo::UpdateView(BuildingParam parameter, int counter) {
    _icon->SetSpriteName("Buildings" + GetName(parameter));
    if (parameter == BuildingParam::Money) {
        std::string money = Help::FormatMoney(counter);
        // The limit itself counts as money: 49999 gets the per cent sign, 50000 doesn't.
        if (counter < kPercentBelow) {
            money += " %";
        }
        _label->SetText(money);
    } else {
        // The count goes into the lookup too, so that the word can agree with it. For Time the key
        // is "Building.Turn".
        _label->SetText(std::to_string(counter) + " " + LangLibrary::GetNumeral(counter, "Building." + GetName(parameter)));
    }
}

// The name serves both the sprite, as in "BuildingsTurn", and the language key, so a change here
// needs both to follow. A value outside the four cases gives an empty name.
std::string BuildingInfo::GetName(BuildingParam parameter) {
    switch (parameter) {
        case BuildingParam::Money: return "Money";
        case BuildingParam::Time: return "Turn";
        case BuildingParam::Jail: return "Jail";
        case BuildingParam::Reputation: return "Cross";
    }
    return {};
}

void BuildingInfo::SetSortingOrder(int order) {
    KGUI::SetSortingOrder(order);
    // The order may be set before the load, when there are no children to pass it to.
    if (_icon != nullptr) {
        _icon->SetSortingOrder(order);
    }
    if (_label != nullptr) {
        _label->SetSortingOrder(order);
    }
}

void BuildingInfo::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    if (_icon != nullptr) {
        _icon->SetLayer(layer);
    }
    if (_label != nullptr) {
        _label->SetLayer(layer);
    }
}

platform::Vector2 BuildingInfo::Size() const {
    // Zero before the load. Afterwards an icon of 40 by 40 and a label of 100 by 30 give a width
    // of 140 plus the margin and a height of 40.
    if (_icon == nullptr) {
        return {};
    }
    const platform::Vector2 icon = _icon->Size();
    const platform::Vector2 label = _label->Size();
    return {icon.x + MARGIN + label.x, std::max(icon.y, label.y)};
}

void BuildingInfo::SetSize(platform::Vector2 size) {
    (void)size;
    throw platform::NotImplementedError("You can not set the size of BuildingInfo!");
}

}  // namespace Alpha

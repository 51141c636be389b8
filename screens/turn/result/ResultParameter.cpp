/*
 * Builds an icon and a label as children and shifts them so that the pair is centred on the
 * control. The children take over the layer and sorting order the control has at Load; later
 * changes reach them through the two setters. Until Load has run, Size is zero.
 */
#include "screens/turn/result/ResultParameter.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>

namespace Alpha {

void ResultParameter::Load() {
    throw platform::NotImplementedError("Loading ResultParameter without parameters doesn't supported!");
}

void ResultParameter::Load(const std::string& icon, const std::string& label, platform::Color color) {
    _icon = &AddChildControl<KSprite>(Object(), "Icon", {});
    _icon->Object().SetLayer(Layer());
    _icon->SetSortingOrder(SortingOrder());
    _icon->Load(Atlases::Gameplay, icon);
    _label = &AddChildControl<KText>(Object(), "Label", {});
    _label->Object().SetLayer(Layer());
    _label->SetSortingOrder(SortingOrder());
    _label->FontPath = "Fonts/Stavrel";
    _label->SetFontSize(36);
    _label->SetColor(color);
    _label->SetText(label);
    _label->Load();
    const float iconWidth = _icon->Size().x;
    const float labelWidth = _label->Size().x;
    // Each child moves by half the other's width plus MARGIN. With an icon 40 wide and a label of
    // 100, the label sits at 25 and the icon at -55: they cover -25 to 75 and -75 to -35, a gap of
    // 10.
    _label->transform().SetLocalPosition({iconWidth / 2 + MARGIN, -3, 0});
    _icon->transform().SetLocalPosition({-labelWidth / 2 - MARGIN, 0, 0});
    KGUI::Load();
}

platform::Vector2 ResultParameter::Size() const {
    if (_icon == nullptr || _label == nullptr) {
        return {};
    }
    const platform::Vector2 icon = _icon->Size();
    const platform::Vector2 label = _label->Size();
    return {label.x + icon.x + MARGIN, std::max(label.y, icon.y)};
}

void ResultParameter::SetSize(platform::Vector2 size) {
    (void)size;
    throw platform::NotImplementedError("You can not set the size of ResultParameter!");
}

void ResultParameter::SetSortingOrder(int order) {
    KGUI::SetSortingOrder(order);
    // One test serves both children, as Load creates them together. Before that the base class
    // keeps the value and Load passes it on.
    if (_icon != nullptr) {
        _icon->SetSortingOrder(order);
        _label->SetSortingOrder(order);
    }
}

void ResultParameter::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    if (_icon != nullptr) {
        _icon->SetLayer(layer);
        _label->Object().SetLayer(layer);
    }
}

}  // namespace Alpha

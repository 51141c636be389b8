/*
 * Dresses a counting number as money and hangs a title text on it as a child object. Load creates
 * the title, and the setters for order, layer and colour then pass their value on to both texts.
 */
#include "ui/controls/TitledCounter.hpp"

#include "core/money_format.hpp"
#include "framework/core/ColorExtensions.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>

namespace Alpha {

void TitledCounter::Load() {
    SetHorizontalAlignment(Alpha::HorizontalAlignment::Center);
    SetVerticalAlignment(Alpha::VerticalAlignment::Bottom);
    SetFontSize(58);
    FontPath = "Fonts/Stavrel";
    // The base version sets the whole colour; the override below would pass on its alpha alone.
    KCounterText::SetColor(TextColor);
    Formatter = [](std::int32_t money) { return Help::FormatMoney(money); };
    SetValue(Value());

    _title = &AddChildControl<KText>(Object(), "Title", {0.0f, V_OFFSET, 0.0f});
    _title->SetHorizontalAlignment(Alpha::HorizontalAlignment::Center);
    _title->SetVerticalAlignment(Alpha::VerticalAlignment::Top);
    _title->SetFontSize(22);
    _title->FontPath = "Fonts/Stavrel";
    _title->SetColor(TitleColor);
    _title->SetText(TitleText);

    KCounterText::Load();
    _title->Load();
}

// Needs the title, so it is valid only after Load. A number of 200 x 60 with a title of 120 x 25
// gives 200 x 105.
platform::Vector2 TitledCounter::Size() const {
    const platform::Vector2 text = InnerSize();
    const platform::Vector2 title = _title->Size();
    return {std::max(text.x, title.x), text.y + title.y + V_OFFSET};
}

float TitledCounter::GetTitleHeight() const {
    return _title->Size().y;
}

void TitledCounter::SetSortingOrder(int order) {
    KCounterText::SetSortingOrder(order);
    // The setter may be called before Load has created the title.
    if (_title != nullptr) {
        _title->SetSortingOrder(order);
    }
}

void TitledCounter::SetLayer(int layer) {
    KCounterText::SetLayer(layer);
    if (_title != nullptr) {
        _title->SetLayer(layer);
    }
}

void TitledCounter::SetColor(platform::Color color) {
    KCounterText::SetColor(Ostra::ColorExtensions::SetOpacity(Color(), color.a));
    if (_title != nullptr) {
        _title->SetColor(Ostra::ColorExtensions::SetOpacity(_title->Color(), color.a));
    }
}

}  // namespace Alpha

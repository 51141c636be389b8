/*
 * Lays out a badge sprite and a caption in one row, with a count text attached to the badge. Load
 * creates the three parts, measures the badge and caption and then places them. UpdateCounter and
 * Size use the parts unchecked, so Load must come first, while the layer and sorting order may be
 * set before it and are picked up there.
 */
#include "ui/controls/SimpleCounter.hpp"

#include "platform/io/errors.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>

namespace Alpha {

void SimpleCounter::Load(std::int32_t counter, const std::string& label, bool centered) {
    _icon = &AddChildControl<KSprite>(Object(), "CounterBack", {0.0f, 0.0f, 0.0f});
    _icon->SetLayer(Layer());
    _icon->SetSortingOrder(_sortingOrder);
    _icon->SetColor(Palette::Red);
    _icon->Load(Atlases::Gameplay, "ButtonCounter");

    // A child of the badge, so it moves along when the badge is placed below.
    _counter = &AddChildControl<KText>(_icon->Object(), "Counter", {0.0f, -4.0f, -4.0f});
    _counter->SetLayer(Layer());
    _counter->SetSortingOrder(_sortingOrder);
    _counter->FontPath = "Fonts/Stavrel";
    _counter->SetFontSize(36);
    _counter->SetColor(platform::Color::White());
    _counter->SetText(std::to_string(counter));

    _label = &AddChildControl<KText>(Object(), "Label", {0.0f, 0.0f, 0.0f});
    _label->SetLayer(Layer());
    _label->SetSortingOrder(_sortingOrder);
    _label->SetFontSize(36);
    _label->FontPath = "Fonts/MyriadPro";
    _label->SetText(label);
    _label->SetColor(platform::Color::Black());
    // Loaded before the layout because KText::Size raises an error while there is no label.
    _label->Load();

    const float badge = _icon->Size().x;
    // Centred, a badge 40 wide and a caption 100 wide get their centres at -50 - MARGIN and 20 +
    // MARGIN, so the row runs evenly from -70 - MARGIN to 70 + MARGIN. Otherwise the badge starts
    // at 0 and the left-aligned caption at 40 + 2 * MARGIN.
    if (centered) {
        MoveLocal(*_icon, {-(_label->Size().x / 2.0f) - MARGIN, 0.0f, 0.0f});
        MoveLocal(*_label, {badge / 2.0f + MARGIN, 3.0f, -2.0f});
    } else {
        MoveLocal(*_icon, {badge / 2.0f, 0.0f, 0.0f});
        MoveLocal(*_label, {badge + 2.0f * MARGIN, 3.0f, -2.0f});
        _label->SetHorizontalAlignment(HorizontalAlignment::Left);
    }
    _isLoaded = true;
}

void SimpleCounter::Load() {
    throw platform::NotImplementedError("Loading SimpleCounter without parameters doesn't supported!");
}

void SimpleCounter::UpdateCounter(int count) {
    _counter->SetText(std::to_string(count));
}

platform::Vector2 SimpleCounter::Size() const {
    const platform::Vector2 badge = _icon->Size();
    const platform::Vector2 caption = _label->Size();
    // The gap between badge and caption is 2 * MARGIN in both layouts, so one formula serves them.
    return {caption.x + badge.x + 2.0f * MARGIN, std::max(badge.y, caption.y)};
}

void SimpleCounter::SetSize(platform::Vector2 size) {
    (void)size;
    throw platform::NotImplementedError("You can not set the size of SimpleCounter!");
}

void SimpleCounter::SetSortingOrder(int order) {
    KGUI::SetSortingOrder(order);
    for (KGUI* part : {static_cast<KGUI*>(_icon), static_cast<KGUI*>(_counter), static_cast<KGUI*>(_label)}) {
        if (part != nullptr) {
            part->SetSortingOrder(order);
        }
    }
}

void SimpleCounter::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    for (KGUI* part : {static_cast<KGUI*>(_icon), static_cast<KGUI*>(_counter), static_cast<KGUI*>(_label)}) {
        if (part != nullptr) {
            part->SetLayer(layer);
        }
    }
}

}  // namespace Alpha

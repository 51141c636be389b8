/*
 * Turns the base class's wrapping ring into a list with two ends by replacing the steps the base
 * runs during a scroll. Swipes, momentum and the wheel pass their movement through CorrectDelta
 * before Scroll applies it. Scroll then calls Sort, which here only picks the selection, and
 * UpdateChilds, which draws the items from their offsets.
 */
#include "ui/controls/CarrouselListBox.hpp"

#include "framework/core/ColorExtensions.hpp"
#include "platform/engine/SceneObject.hpp"

#include <algorithm>
#include <cmath>

namespace Alpha {

void CarrouselListBox::Awake() {
    CarrouselMenu::Awake();
    TapEnabled = false;
}

void CarrouselListBox::CorrectSelection() {
    Scroll(CorrectDelta(0.0f));
    // The scroll above may have moved the selection to the item nearest the centre; the list is
    // laid out from that index.
    SetSelection(_selectedIndex);
}

float CarrouselListBox::AxisExtent() const {
    return Orientation() == ScrollOrientation::Horizontal ? ColliderSize().x : ColliderSize().y;
}

void CarrouselListBox::SetPositions() {
    if (_selectedIndex < 0 || _selectedIndex >= Count()) {
        _selectedIndex = 0;
    }
    const float step = DistanceStep();
    // From the height in both orientations, as the lists were laid out against it.
    const float top = std::floor(ColliderSize().y / 2.0f / step) * step;
    for (int k = 0; k < Count(); ++k) {
        // With a height of 500 and a step of 100, top is 200: the selected item lies at 200 and
        // the next at 100.
        _positions[static_cast<std::size_t>(k)] = top + static_cast<float>(_selectedIndex - k) * step;
    }
}

void CarrouselListBox::Sort() {
    CheckSelectedIndex();
}

void CarrouselListBox::Wheel(float notches) {
    StopRoutines();
    // Later items lie at lower offsets in both orientations.
    Scroll(CorrectDelta(-notches * DistanceStep()));
}

float CarrouselListBox::CorrectDelta(float delta) {
    if (_positions.empty()) {
        return delta;
    }
    const float step = DistanceStep();
    // For an extent of 500 and a step of 100, m is 170, so a first item at 200 can move down by 30
    // at most.
    const float m = (std::floor(AxisExtent() / 2.0f / step) - 0.3f) * step;
    if (_positions.back() + delta > -m) {
        delta = -m - _positions.back();
    }
    // Tested last, so in a list too short for both bounds the first item's one holds.
    if (_positions.front() + delta < m) {
        delta = m - _positions.front();
    }
    return delta;
}

void CarrouselListBox::UpdateChilds() {
    const bool horizontal = Orientation() == ScrollOrientation::Horizontal;
    const float extent = AxisExtent();
    const float step = DistanceStep();
    for (int k = 0; k < Count(); ++k) {
        KGUI& item = *_childs[static_cast<std::size_t>(k)];
        const float offset = _positions[static_cast<std::size_t>(k)];
        const float t = std::min(1.0f, std::abs(2.0f * offset) / extent);
        float f = 1.0f;
        // With ScaleStep at 0.1 only the outer tenth shrinks: t = 0.95 gives f = 0.75, and a step
        // of 100 then pulls the item 12.5 towards the centre.
        if (t > 1.0f - ScaleStep) {
            const float u = t - (1.0f - ScaleStep);
            f = 1.0f - u * u / (ScaleStep * ScaleStep);
        }
        float p = offset;
        if (f < 1.0f) {
            const float squeeze = (1.0f - f) * step * 0.5f;
            p += offset > 0.0f ? -squeeze : squeeze;
        }
        const bool shown = f > 0.0f && IsPositionInside(p);
        item.Object().SetActive(shown);
        if (!shown) {
            continue;
        }
        platform::Transform& node = item.transform();
        node.SetLocalPosition(horizontal ? platform::Vector3{p, 0.0f, ChildsZMargin}
                                         : platform::Vector3{0.0f, p, ChildsZMargin});
        node.SetLocalScale(horizontal ? platform::Vector3{f, 1.0f, f} : platform::Vector3{1.0f, f, f});
        item.SetColor(Ostra::ColorExtensions::SetOpacity(item.Color(), f));
    }
}

}  // namespace Alpha

/*
 * Keeps an ordered list of controls and positions them from their measured sizes. AddChild puts a
 * control at the panel's origin, and Sort then spreads the controls around that origin. Size
 * measures the children afresh at each call, while positions change only when Sort runs, so a
 * child that is resized or added later needs another Sort. The list holds plain pointers: taking a
 * control out of it does not destroy the control.
 */
#include "ui/controls/StackPanel.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>

namespace Alpha {

namespace {

void Move(KGUI& control, platform::Vector3 by) {
    platform::Transform& transform = control.transform();
    transform.SetLocalPosition(transform.LocalPosition() + by);
}

void Place(KGUI& control, platform::Vector3 at) {
    control.transform().SetLocalPosition(at);
}

}  // namespace

void StackPanel::AddChild(KGUI& control, int index) {
    if (index >= 0 && index < ChildsCount()) {
        _childs.insert(_childs.begin() + index, &control);
    } else {
        _childs.push_back(&control);
    }
    control.Object().SetParent(&Object(), false);
    Place(control, {0.0f, 0.0f, 0.0f});
    control.SetSortingOrder(SortingOrder());
    control.SetLayer(Object().Layer());
}

void StackPanel::RemoveChild(KGUI& control) {
    std::erase(_childs, &control);
}

KGUI* StackPanel::Item(int index) const {
    if (index < 0) {
        throw platform::ArgumentOutOfRangeError("index");
    }
    return index < ChildsCount() ? _childs[index] : nullptr;
}

platform::Vector2 StackPanel::Size() const {
    // Without this the gap count below would be -1, and an Offset of 20 would give a size of -20.
    if (_childs.empty()) {
        return {0.0f, 0.0f};
    }
    float sum = 0.0f;
    float greatest = 0.0f;
    const bool vertical = Orientation == Alpha::Orientation::Vertical;
    for (const KGUI* child : _childs) {
        const platform::Vector2 size = child->Size();
        sum += vertical ? size.y : size.x;
        greatest = std::max(greatest, vertical ? size.x : size.y);
    }
    const float gaps = static_cast<float>(Offset * (ChildsCount() - 1));
    const float margins = static_cast<float>(2 * Margin);
    return vertical ? platform::Vector2{greatest, sum + gaps + margins}
                    : platform::Vector2{sum + gaps, greatest + margins};
}

void StackPanel::Sort() {
    const int n = ChildsCount();
    if (n < 2) {
        return;
    }
    const float offset = static_cast<float>(Offset);
    const float margin = static_cast<float>(Margin);
    KGUI& first = *_childs[0];
    if (Orientation == Alpha::Orientation::Vertical) {
        // Each child moves by half the other's height plus half the gap, which centres the pair.
        // Heights 100 and 50 with a gap of 20 go to y 35 and -60, so the pair spans 85 to -85.
        // This counts on both standing at the origin, as AddChild leaves them; Margin plays no
        // part.
        if (n == 2) {
            Move(first, {0.0f, (_childs[1]->Size().y + offset) / 2.0f, 0.0f});
            Move(*_childs[1], {0.0f, -(first.Size().y + offset) / 2.0f, ZOffset});
            return;
        }
        Place(first, {0.0f, 0.0f, 0.0f});
        // Puts the first child's top edge at half the panel height less the margin. Heights 100,
        // 50 and 30 with a gap of 20 and no margin make 220, so the first stands at y 60.
        Move(first, {0.0f, (Size().y - first.Size().y) / 2.0f - margin, 0.0f});
        // Each position builds on the one before, so the order of the loop matters. In the same
        // example the second child stands at 60 - 75 - 20 = -35 and the third at -35 - 40 - 20 =
        // -95.
        for (int i = 1; i < n; ++i) {
            const float y = _childs[i - 1]->transform().LocalPosition().y -
                            (_childs[i - 1]->Size().y + _childs[i]->Size().y) / 2.0f - offset;
            Place(*_childs[i], {0.0f, y, static_cast<float>(i) * ZOffset});
        }
        return;
    }
    if (n == 2) {
        Move(first, {-(_childs[1]->Size().x + offset) / 2.0f, 0.0f, 0.0f});
        Move(*_childs[1], {(first.Size().x + offset) / 2.0f, 0.0f, ZOffset});
        return;
    }
    Place(first, {0.0f, 0.0f, 0.0f});
    // The width from Size holds no margin, so x needs no correction; Margin goes into y instead,
    // here and for the children in the loop.
    Move(first, {-(Size().x - first.Size().x) / 2.0f, margin, 0.0f});
    for (int i = 1; i < n; ++i) {
        const float x = _childs[i - 1]->transform().LocalPosition().x +
                        (_childs[i - 1]->Size().x + _childs[i]->Size().x) / 2.0f + offset;
        Place(*_childs[i], {x, margin, static_cast<float>(i) * ZOffset});
    }
}

// The shift is relative and uses the current width, so call it once, after the children are added.
void StackPanel::SetLeftSideAnchor() {
    Move(*this, {-Size().x / 2.0f, 0.0f, 0.0f});
}

}  // namespace Alpha

#pragma once

#include "ui/controls/KGUI.hpp"

#include <vector>

namespace Alpha {

enum class Orientation { Horizontal = 0, Vertical = 1 };

// Lays controls out in one column (top to bottom) or one row (left to right) with a fixed
// gap: the owner adds the controls in order, calls Sort and reads Size, which is measured
// from the children. Dialogs and pages stack their titles, texts and buttons with it.
class StackPanel : public KGUI {
public:
    // Gap between neighbours, in scene units.
    int Offset = 20;
    // Child i stands at local z i * ZOffset.
    float ZOffset = 0.0f;
    // Added twice to the height in both orientations.
    int Margin = 0;
    Alpha::Orientation Orientation = Alpha::Orientation::Vertical;

    // Appends, or inserts at `index` when it is within the list; parents the control to the
    // panel at its origin with the panel's sorting order and layer.
    void AddChild(KGUI& control, int index = -1);
    // The control leaves the list only; it stays in the scene under the panel.
    void RemoveChild(KGUI& control);
    void Clear() { _childs.clear(); }
    // None past the end; a negative index raises ArgumentOutOfRangeError.
    KGUI* Item(int index) const;
    int ChildsCount() const { return static_cast<int>(_childs.size()); }

    platform::Vector2 Size() const override;
    // Three or more children are placed outright; two are moved from where they stand, so
    // sorting a two-child panel again moves them further apart.
    void Sort();
    // Moves the panel left by half its width: its left edge comes to where its centre was.
    void SetLeftSideAnchor();

private:
    std::vector<KGUI*> _childs;
};

// An empty control with only a height: a spacer in a column.
class PanelOffset : public KGUI {
public:
    int Height = 0;

    platform::Vector2 Size() const override { return {0.0f, static_cast<float>(Height)}; }
    // Keeps the integer part of the height; the width is ignored.
    void SetSize(platform::Vector2 size) override { Height = static_cast<int>(size.y); }
};

}  // namespace Alpha

#pragma once

namespace Alpha {

// The settings shared by every text label (TextLabel, TextLabelEx and the layout-bound
// labels of CustomLabels). Values are stored and compared as integers.

enum class HorizontalAlignment { Center = 0, Left = 1, Right = 2 };

// Where the block of lines sits on the object's origin: Top puts the last line's baseline
// on it (the block above), Bottom the first line's ascent (the block below), Center the
// middle of the span from the first ascent to the last baseline.
enum class VerticalAlignment { Center = 0, Top = 1, Bottom = 2 };

// The layers drawn under the text: eight outline copies, a drop shadow, or both.
enum class TextEffect { None = 0, Outline = 1, Shadow = 2, OutlineAndShadow = 3 };

// The work a label still has to do before it is drawn: a bit set.
enum class DirtyFlags { None = 0, Mesh = 1, Material = 2, All = 3 };

constexpr DirtyFlags operator|(DirtyFlags a, DirtyFlags b) {
    return static_cast<DirtyFlags>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(DirtyFlags set, DirtyFlags flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

}  // namespace Alpha

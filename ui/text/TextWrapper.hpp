#pragma once

#include "ui/text/TextLabelInfo.hpp"

#include <climits>
#include <span>
#include <string>
#include <string_view>

namespace Alpha {

// How a label breaks its text into lines.
struct WrapRules {
    // In pixels; below 1 only newlines and the line limit break lines.
    int maxWidth = 0;
    // Lines past this many are dropped: a result holds at most lineLimit + 1 lines.
    int lineLimit = INT_MAX;
    // A space right after a decimal digit belongs to the word, so that «1 500 000» moves
    // to the next line whole.
    bool breakDigits = true;
};

// The labels' word wrapping. Words end at single spaces; a run of spaces starts the next
// word with its extra spaces. A line is finished when the width so far, rounded half to
// even, exceeds the wrap width: at its last whole word (the space there is dropped), or,
// for a word too long for a line of its own, at the character that overflows (a space
// there is dropped). A space ending a line at a newline or at the end of the text counts
// in the width but is not kept in the line, unless there are two or more. The wrapper
// keeps its line buffer between calls, so wrapping allocates only while texts grow.
class TextWrapper {
public:
    // `widths` holds each character's width (its glyph's advance plus the letter spacing;
    // 0 for a newline), as many as `text` has characters.
    void Wrap(std::u32string_view text, std::span<const float> widths, const WrapRules& rules,
              TextLabelInfo& out);

private:
    std::u32string _line;
};

}  // namespace Alpha

#include "ui/text/TextWrapper.hpp"

#include <cmath>
#include <cstddef>

namespace Alpha {

namespace {

bool IsDecimalDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

}  // namespace

void TextWrapper::Wrap(std::u32string_view text, std::span<const float> widths, const WrapRules& rules,
                       TextLabelInfo& out) {
    out.Clear();
    _line.clear();
    // `lineHasWord`: a word has been committed to _line. `s`: where the uncommitted part
    // of the text begins. `a`: the line's width including that part and any spaces
    // scanned; `b`: its width up to the end of its last committed word.
    bool lineHasWord = false;
    std::size_t s = 0;
    float a = 0.0f;
    float b = 0.0f;
    int finished = 0;
    const auto finish = [&](std::u32string_view line, float width) {
        out.Append(line, width);
        return ++finished > rules.lineLimit;
    };
    const auto appendPart = [&](std::size_t from, std::size_t to) {
        if (lineHasWord) {
            _line += U' ';
        }
        _line.append(text.substr(from, to - from));
    };

    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char32_t ch = text[i];
        const std::size_t seg = s;
        if (ch == U'\n') {
            if (i > seg) {
                appendPart(seg, i);
            }
            if (finish(_line, a)) {
                return;
            }
            _line.clear();
            lineHasWord = false;
            s = i + 1;
            a = 0.0f;
            b = 0.0f;
            ++i;
            continue;
        }
        const float cw = widths[i];
        if (i > seg && ch == U' ' && !(rules.breakDigits && IsDecimalDigit(text[i - 1]))) {
            appendPart(seg, i);
            lineHasWord = true;
            b = a;
            s = i + 1;
        }
        a += cw;
        if (rules.maxWidth >= 1 && std::nearbyint(a) > static_cast<float>(rules.maxWidth)) {
            if (!lineHasWord) {
                // The word alone is too long: cut it before the character that overflows.
                if (finish(text.substr(s, i - s), a - cw)) {
                    return;
                }
                if (ch == U' ') {
                    s = i + 1;
                    a = 0.0f;
                } else {
                    s = i;
                    a = cw;
                }
            } else {
                if (finish(_line, b)) {
                    return;
                }
                _line.clear();
                lineHasWord = false;
                a = 0.0f;
                b = 0.0f;
                // The uncommitted word is measured again on the new line.
                i = s;
                continue;
            }
        }
        ++i;
    }
    if (s < n) {
        appendPart(s, n);
    }
    finish(_line, a);
}

}  // namespace Alpha

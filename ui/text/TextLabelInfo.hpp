#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Alpha {

// A label's text broken into lines (text_wrap.hpp): each line's characters, as code
// points, and its measured width in the font's pixels at the label's size. Lines are
// kept end to end in one buffer, so that wrapping again into the same object reuses its
// memory. A wrap result always holds at least one line.
class TextLabelInfo {
public:
    std::size_t Count() const { return _lengths.size(); }
    // The characters of line `i`, top to bottom; never a newline.
    std::u32string_view String(std::size_t i) const;
    float Length(std::size_t i) const { return _lengths[i]; }
    const std::vector<float>& Lengths() const { return _lengths; }
    // Characters of all lines, spaces included.
    int TotalCount() const { return static_cast<int>(_characters.size()); }
    // The widest line's width; 0 without lines.
    float MaxLength() const;

    void Append(std::u32string_view str, float length);
    void Clear();

private:
    std::u32string _characters;
    // Where each line begins in _characters.
    std::vector<std::size_t> _starts;
    std::vector<float> _lengths;
};

}  // namespace Alpha

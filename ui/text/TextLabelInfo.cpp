/*
 * Keeps wrapped lines in one buffer, with a start offset and a width stored per line in step.
 */
#include "ui/text/TextLabelInfo.hpp"

#include <algorithm>

namespace Alpha {

std::u32string_view TextLabelInfo::String(std::size_t i) const {
    const std::size_t end = i + 1 < _starts.size() ? _starts[i + 1] : _characters.size();
    return std::u32string_view(_characters).substr(_starts[i], end - _starts[i]);
}

float TextLabelInfo::MaxLength() const {
    return _lengths.empty() ? 0.0f : *std::max_element(_lengths.begin(), _lengths.end());
}

void TextLabelInfo::Append(std::u32string_view str, float length) {
    _starts.push_back(_characters.size());
    _characters.append(str);
    _lengths.push_back(length);
}

void TextLabelInfo::Clear() {
    _characters.clear();
    _starts.clear();
    _lengths.clear();
}

}  // namespace Alpha

/*
 * Packs the comparisons of neighbouring pixels into 64-bit words, so that one test covers up to 64
 * of them. Take() fills both bit sets row by row, and Inside() refuses each question until the
 * last row is in. A single area is tested over its own rows, while a Band set up by Fold() ors its
 * rows into one at the first question and answers later ones from that.
 */
#include "platform/render/PictureSeams.hpp"

#include "platform/render/Image.hpp"

#include <cstring>
#include <limits>

namespace platform {

// Either size at zero or below makes both 0, so Complete() stays false. Words are rounded up: a
// width of 65 takes (65 + 63) / 64 = 2.
PictureSeams::PictureSeams(int width, int height)
    : _width(width > 0 && height > 0 ? width : 0),
      _height(width > 0 && height > 0 ? height : 0),
      _words((_width + WordBits - 1) / WordBits) {
    const std::size_t words = static_cast<std::size_t>(_words) * static_cast<std::size_t>(_height);
    _across.assign(words, 0);
    _down.assign(words, 0);
    _lastRow.assign(static_cast<std::size_t>(_width), 0);
}

void PictureSeams::Take(const Image& band) {
    if (band.Empty()) {
        return;
    }
    if (band.Width() != _width || band.Height() > _height - _next) {
        // The height less this is negative, so no later band with pixels fits and the picture
        // stays incomplete.
        _next = std::numeric_limits<int>::max();
        return;
    }
    const auto width = static_cast<std::size_t>(_width);
    std::vector<std::uint32_t> row(width);
    for (int y = 0; y < band.Height(); ++y, ++_next) {
        std::memcpy(row.data(), band.Data() + static_cast<std::size_t>(y) * width * 4, width * 4);
        Word* across = _across.data() + static_cast<std::size_t>(_next) * static_cast<std::size_t>(_words);
        // The last pixel has no right neighbour, so its bit stays 0.
        for (std::size_t x = 0; x + 1 < width; ++x) {
            across[x / WordBits] |= static_cast<Word>(row[x] != row[x + 1]) << (x % WordBits);
        }
        // A downward seam belongs to the upper row of the pair, so it is known only now, one row
        // late, even across two bands.
        if (_next > 0) {
            Word* down = _down.data() + static_cast<std::size_t>(_next - 1) * static_cast<std::size_t>(_words);
            for (std::size_t x = 0; x < width; ++x) {
                down[x / WordBits] |= static_cast<Word>(_lastRow[x] != row[x]) << (x % WordBits);
            }
        }
        _lastRow.swap(row);
    }
    if (Complete()) {
        _lastRow = {};
    }
}

bool PictureSeams::Inside(RectInt area) const {
    // Subtracting keeps the test from overflowing, as x + width could.
    return Complete() && !area.Empty() && area.x >= 0 && area.y >= 0 && area.width <= _width - area.x &&
           area.height <= _height - area.y;
}

bool PictureSeams::ClearInRow(const Word* row, int from, int to) {
    if (to <= from) {
        return true;
    }
    const int firstWord = from / WordBits;
    const int lastWord = (to - 1) / WordBits;
    for (int word = firstWord; word <= lastWord; ++word) {
        Word mask = ~Word{0};
        if (word == firstWord) {
            // From 60 to 70, the first word keeps bits 60 to 63 and the second, shifted right by
            // 64 - 6 = 58, bits 0 to 5.
            mask &= ~Word{0} << (from % WordBits);
        }
        // An end on a word boundary needs the whole word, and a shift by 64 would be undefined.
        if (word == lastWord && to % WordBits != 0) {
            mask &= ~Word{0} >> (WordBits - to % WordBits);
        }
        if ((row[word] & mask) != 0) {
            return false;
        }
    }
    return true;
}

bool PictureSeams::Clear(const std::vector<Word>& bits, int top, int bottom, int from, int to) const {
    for (int y = top; y < bottom; ++y) {
        if (!ClearInRow(bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_words), from, to)) {
            return false;
        }
    }
    return true;
}

void PictureSeams::Or(const std::vector<Word>& bits, int top, int bottom, std::vector<Word>& into) const {
    const auto words = static_cast<std::size_t>(_words);
    into.assign(words, 0);
    for (int y = top; y < bottom; ++y) {
        const Word* row = bits.data() + static_cast<std::size_t>(y) * words;
        for (std::size_t word = 0; word < words; ++word) {
            into[word] |= row[word];
        }
    }
}

bool PictureSeams::RowsFlat(RectInt area) const {
    // Each pixel alike with its right neighbour, but for the last of each row.
    return Inside(area) && Clear(_across, area.y, area.y + area.height, area.x, area.x + area.width - 1);
}

bool PictureSeams::ColumnsFlat(RectInt area) const {
    // The last row is left out, as its seams are with the row below the area.
    return Inside(area) && Clear(_down, area.y, area.y + area.height - 1, area.x, area.x + area.width);
}

void PictureSeams::Fold(int top, int height, Band& band) const {
    band._seams = this;
    band._top = top;
    band._height = height;
    band._width = _width;
    band._inside = Inside({0, top, _width, height});
    // Only the flags are reset: the old folds are overwritten in place when next asked for.
    band._acrossFolded = false;
    band._downFolded = false;
}

bool PictureSeams::Band::Inside(int x, int width) const {
    return _inside && width > 0 && x >= 0 && width <= _width - x;
}

bool PictureSeams::Band::RowsFlat(int x, int width) const {
    if (!Inside(x, width)) {
        return false;
    }
    if (!_acrossFolded) {
        _seams->Or(_seams->_across, _top, _top + _height, _across);
        _acrossFolded = true;
    }
    // A width of 1 leaves an empty range, which is clear.
    return ClearInRow(_across.data(), x, x + width - 1);
}

bool PictureSeams::Band::ColumnsFlat(int x, int width) const {
    if (!Inside(x, width)) {
        return false;
    }
    if (!_downFolded) {
        _seams->Or(_seams->_down, _top, _top + _height - 1, _down);
        _downFolded = true;
    }
    return ClearInRow(_down.data(), x, x + width);
}

}  // namespace platform

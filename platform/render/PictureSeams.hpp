#pragma once

#include "platform/engine/RectInt.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Image;

// Where a picture's pixels differ from their right and lower neighbours: the seams between
// its regions of one colour. A picture shown 1:1 that moves by whole pixels changes the
// screen only where a seam crosses what lies under the move (shifted_copy.hpp). Built from
// the picture's rows as they are read, band after band, so that no second copy of the
// picture lives; it costs two bits a pixel.
class PictureSeams {
public:
    PictureSeams() = default;
    PictureSeams(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Takes the picture's next rows, from the top down, as wide as the picture (a band of
    // another width, or past the bottom, leaves it incomplete for good).
    void Take(const Image& band);
    // Whether every row was taken.
    bool Complete() const { return _next == _height && _height > 0; }
    // Whether each row of `area` (picture pixels from the upper left) is of one colour, or
    // each column: false where part of it lies outside the picture, or before the picture
    // was taken whole.
    bool RowsFlat(RectInt area) const;
    bool ColumnsFlat(RectInt area) const;

    // The seams of a band of rows folded into one row each way: a column is clear where no row
    // of the band has a seam in it. Many areas of the same rows (a row of tiles) are then
    // asked at the cost of one row each. Each way is folded as it is first asked of (a move
    // along the rows asks only across), from the seams, which must stand while it is asked.
    class Band {
    public:
        // As RowsFlat and ColumnsFlat for the area of the band's rows from column `x`, `width`
        // wide.
        bool RowsFlat(int x, int width) const;
        bool ColumnsFlat(int x, int width) const;

    private:
        friend class PictureSeams;
        bool Inside(int x, int width) const;

        const PictureSeams* _seams = nullptr;
        int _top = 0;
        int _height = 0;
        int _width = 0;
        // Whether the rows lie in the picture, taken whole.
        bool _inside = false;
        // Whether each way was folded, and how.
        mutable bool _acrossFolded = false;
        mutable bool _downFolded = false;
        mutable std::vector<std::uint64_t> _across;
        mutable std::vector<std::uint64_t> _down;
    };
    // Makes `band` the rows [top, top + height), reusing its storage.
    void Fold(int top, int height, Band& band) const;
    std::size_t Bytes() const { return (_across.capacity() + _down.capacity()) * sizeof(std::uint64_t); }

private:
    using Word = std::uint64_t;
    static constexpr int WordBits = 64;

    bool Inside(RectInt area) const;
    // Whether no bit of the rows [top, bottom) of `bits` is set from `from` up to `to`.
    bool Clear(const std::vector<Word>& bits, int top, int bottom, int from, int to) const;
    // The same for one row of bits.
    static bool ClearInRow(const Word* row, int from, int to);
    // The rows [top, bottom) of `bits` or-ed into `into`.
    void Or(const std::vector<Word>& bits, int top, int bottom, std::vector<Word>& into) const;

    int _width = 0;
    int _height = 0;
    // Words per row of bits.
    int _words = 0;
    // The next row to take; past the height when a band did not fit.
    int _next = 0;
    // Bit x of row y: pixel (x, y) differs from (x + 1, y); from (x, y + 1).
    std::vector<Word> _across;
    std::vector<Word> _down;
    // The last row taken, to be compared with the next band's first.
    std::vector<std::uint32_t> _lastRow;
};

}  // namespace platform

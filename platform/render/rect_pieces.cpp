/*
 * Takes the covers one at a time, each pass cutting every piece the earlier covers left and
 * swapping the result in as input for the next.
 */
#include "platform/render/rect_pieces.hpp"

#include "platform/render/DamageArea.hpp"

namespace platform {

bool PiecesOutside(RectInt area, std::span<const RectInt> covers, std::size_t most, std::vector<RectInt>& pieces) {
    pieces.clear();
    if (!area.Empty()) {
        pieces.push_back(area);
    }
    std::vector<RectInt> left;
    for (const RectInt& cover : covers) {
        left.clear();
        for (const RectInt& piece : pieces) {
            const RectInt in = Intersection(piece, cover);
            if (in.Empty()) {
                left.push_back(piece);
                continue;
            }
            const int right = piece.x + piece.width;
            const int bottom = piece.y + piece.height;
            // The strips above and below span the whole piece and the side ones only the overlap's
            // rows, so none overlap: a 10x10 piece at 0,0 with overlap {2,3,4,5} leaves
            // {0,0,10,3}, {0,8,10,2}, {0,3,2,5} and {6,3,4,5}, 80 pixels.
            const RectInt around[] = {{piece.x, piece.y, piece.width, in.y - piece.y},
                                      {piece.x, in.y + in.height, piece.width, bottom - in.y - in.height},
                                      {piece.x, in.y, in.x - piece.x, in.height},
                                      {in.x + in.width, in.y, right - in.x - in.width, in.height}};
            for (const RectInt& r : around) {
                if (!r.Empty()) {
                    left.push_back(r);
                }
            }
        }
        pieces.swap(left);
        // Checked after each cover, so a count that later covers would have lowered still fails.
        if (pieces.size() > most) {
            pieces.clear();
            return false;
        }
    }
    return true;
}

}  // namespace platform

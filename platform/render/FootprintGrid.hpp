#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/VertexBox.hpp"

#include <vector>

namespace platform {

class DrawList;

// Where the triangles of the items marked so far may paint on a device of some size, to
// tell whether another item may paint a pixel they may. A pixel any way of filling a
// triangle paints lies within a pixel of it, so two triangles more than two pixels apart
// along some direction paint no pixel in common; cells of a few pixels find the marked
// triangles near another. A triangle spanning many cells is linked from the blocks of cells
// it spans instead, so that a backdrop held for a frame costs a few links, not one a cell.
// An item marked is linked only once what is asked of lies on the device near its box and meets
// none linked before it: most of what moves in a frame lies far from what is asked of (a
// missile's trail from the missile off the screen), or after what is met first (a backdrop
// under all), and is never linked.
class FootprintGrid {
public:
    // Forgets every mark; the device's size.
    void Reset(int width, int height);
    // Marks the list's item, whose corners lie in `box` (VertexBox::Of); the list must hold it
    // as it is until the next Reset.
    void Mark(const DrawList& list, int item, const VertexBox& box);
    // Whether the list's item (whose corners lie in `box`), or what fills the area, may paint
    // a pixel a marked item may.
    bool Meets(const DrawList& list, int item, const VertexBox& box);
    bool Meets(RectInt area);

private:
    struct Cells {
        int x0 = 0;
        int y0 = 0;
        int x1 = -1;
        int y1 = -1;
    };
    struct Triangle {
        float x[3];
        float y[3];
        float left;
        float top;
        float right;
        float bottom;
        bool finite;
        // A marked one's: those within its reach.
        Cells cells;
    };
    struct Link {
        int triangle;
        int next;
    };

    // An item marked, not linked yet.
    struct Held {
        const DrawList* list;
        int item;
        VertexBox box;
    };

    // Sets the heads of the cells in marked blocks back to none, as LinkItem links cells only
    // within blocks it marks.
    void ForgetMarkedCells();
    // Links the item's triangles from the cells within their reach.
    void LinkItem(const DrawList& list, int item);
    // Puts the items held whose boxes lie within a triangle's reach of the box (only their
    // triangles may meet what lies in it) last, in the order marked; where they start.
    std::vector<Held>::iterator HeldNear(float left, float top, float right, float bottom);
    // Whether the list's item may paint a pixel a linked triangle may, of those linked from
    // the `from`th on.
    bool MeetsLinked(const DrawList& list, int item, const VertexBox& box, std::size_t from) const;
    static Triangle Corners(const DrawList& list, int item, std::size_t first);
    // Whether a marked triangle's box lies within a triangle's reach of the box: none where
    // the box lies farther from their common box, else as the cells near it tell. An item of
    // several triangles none of which lies near one is told apart from all at once so.
    bool BoxMeets(float left, float top, float right, float bottom) const;
    Cells CellsOf(float left, float top, float right, float bottom) const;
    // Whether the box lies off the device by more than a triangle's reach: no cell is near it.
    bool OffDevice(float left, float top, float right, float bottom) const;
    // Whether a marked triangle in the cells passes `test`.
    template <class Test>
    bool AnyNear(Cells cells, Test test) const;

    // The box of every linked triangle (infinite once one is not finite): an item whose box
    // lies farther than a triangle's reach from it meets none of them, and its triangles need
    // not be looked up one by one.
    float _left = 0.0f;
    float _top = 0.0f;
    float _right = 0.0f;
    float _bottom = 0.0f;
    int _width = 0;
    int _height = 0;
    int _columns = 0;
    int _rows = 0;
    std::vector<Held> _held;
    // Kept to reuse its storage: those held near what is asked of.
    std::vector<Held> _near;
    std::vector<Triangle> _triangles;
    // Per cell, its first link to a marked triangle (-1: none).
    std::vector<int> _heads;
    // Per block of cells, whether any of them has a link: what lies far from every marked
    // triangle is passed over a block at a time.
    int _blockColumns = 0;
    std::vector<char> _blocks;
    std::vector<Link> _links;
    // Per block, its first link to a big triangle (-1: none).
    std::vector<int> _bigHeads;
    std::vector<Link> _bigLinks;
};

}  // namespace platform

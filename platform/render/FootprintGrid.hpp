#pragma once

#include "platform/engine/RectInt.hpp"

#include <vector>

namespace platform {

class DrawList;

// Where on a device of some size the items of draw lists may paint, in cells of a few
// pixels, each cell holding the latest order marked on it. A triangle counts for its
// bounding box grown by a pixel each way, which holds every pixel any way of filling it
// touches, so two items whose marks share no cell paint no pixel in common.
class FootprintGrid {
public:
    static constexpr int None = -1;

    // Forgets every mark; the device's size.
    void Reset(int width, int height);
    // Marks where the list's item may paint with `order`, where no later order is marked.
    void Mark(const DrawList& list, int item, int order);
    void Mark(RectInt area, int order);
    // The latest order marked where the list's item may paint, or None.
    int Latest(const DrawList& list, int item) const;
    int Latest(RectInt area) const;

private:
    struct Cells {
        int x0 = 0;
        int y0 = 0;
        int x1 = -1;
        int y1 = -1;
    };
    Cells CellsOf(float left, float top, float right, float bottom) const;
    // Calls `visit` with the index of each cell the item's triangles, or the area, may paint
    // (a cell once per triangle).
    template <class Visit>
    void ForEachCell(const DrawList& list, int item, Visit visit) const;
    template <class Visit>
    void ForEachCell(RectInt area, Visit visit) const;
    template <class Visit>
    void ForEachCell(Cells cells, Visit visit) const;

    int _width = 0;
    int _height = 0;
    int _columns = 0;
    int _rows = 0;
    std::vector<int> _cells;
};

}  // namespace platform

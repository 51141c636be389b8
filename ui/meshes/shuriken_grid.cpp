/*
 * Supplies the fixed uvs and triangle indices of the 20-vertex grid, each table built on first use
 * and then shared by reference.
 */
#include "ui/meshes/shuriken_grid.hpp"

namespace Alpha {

const std::array<platform::Vector2, ShurikenVertexCount>& ShurikenUvs() {
    static const std::array<platform::Vector2, ShurikenVertexCount> uvs = [] {
        constexpr float steps[4] = {0.0f, 0.5f, 0.5f, 1.0f};
        std::array<platform::Vector2, ShurikenVertexCount> grid{};
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                // Vertex 6, in row 1 and column 2, gets (0.5, 0.5), as do 5, 9 and 10 around the
                // middle cell.
                grid[static_cast<std::size_t>(4 * row + column)] = {steps[column], steps[row]};
            }
        }
        // Same uvs as grid corners 0, 3, 15 and 12, so the ring doesn't shade outwards.
        grid[16] = {0, 0};
        grid[17] = {1, 0};
        grid[18] = {1, 1};
        grid[19] = {0, 1};
        return grid;
    }();
    return uvs;
}

const std::array<int, ShurikenIndexCount>& ShurikenTriangles() {
    static const std::array<int, ShurikenIndexCount> triangles = [] {
        std::array<int, ShurikenIndexCount> indices{};
        std::size_t n = 0;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // k is the cell's bottom-left vertex; the first cell gives 0,4,5 and 0,5,1, both
                // clockwise.
                const int k = 4 * row + column;
                for (const int index : {k, k + 4, k + 5, k, k + 5, k + 1}) {
                    indices[n++] = index;
                }
            }
        }
        // Two triangles per side, bottom, right, top, left: 24 indices after the grid's 54 fill
        // the array's 78.
        for (const int index : {16, 0, 3, 16, 3, 17, 17, 3, 15, 17, 15, 18, 18, 15, 12, 18, 12, 19, 19, 12, 0, 19, 0, 16}) {
            indices[n++] = index;
        }
        return indices;
    }();
    return triangles;
}

}  // namespace Alpha

#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/generated_textures.hpp"
#include "platform/render/material_programs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform {
namespace {

// A phone's screen cut into a grid as the image effects cut it, and each grid point's
// move, in pixels, under the water film at full strength.
struct FilmMoves {
    static constexpr int Cells = 32;
    static constexpr float Width = 640;
    static constexpr float Height = 1136;

    FilmMoves() {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uvs;
        std::vector<Vector2> points;
        for (int row = 0; row <= Cells; ++row) {
            for (int column = 0; column <= Cells; ++column) {
                const Vector2 uv{static_cast<float>(column) / Cells, static_cast<float>(row) / Cells};
                uvs.push_back(uv);
                points.push_back({uv.x * Width, uv.y * Height});
                vertices.push_back({points.back().x, points.back().y, 0});
            }
        }
        Mesh mesh;
        mesh.SetVertices(vertices);
        mesh.SetUv(uvs);
        // The film's textures at the size the game makes them.
        Material water("ImageEffects/ScreenWater");
        water.SetTexture("_Splat", std::make_shared<Texture>(WaterFlows(64)));
        water.SetTexture("_Flow", std::make_shared<Texture>(WaterMask(64)));
        water.SetFloat("_Speed", -0.17f);
        water.SetFloat("_Intens", 0.08f);
        DrawList list;
        FindMaterialProgram(water.Shader())({mesh, water, points}, list);
        for (std::size_t i = 0; i < uvs.size(); ++i) {
            const RenderVertex& drawn = list.Vertices()[i];
            // The device's v runs from the top; an edge point pushed past the picture is held
            // at its edge.
            const float u = std::clamp(uvs[i].x, 0.0f, FarTextureEdge);
            const float v = std::clamp(1.0f - uvs[i].y, 0.0f, FarTextureEdge);
            moves.push_back({(drawn.u - u) * Width, (drawn.v - v) * Height});
        }
    }

    Vector2 At(int column, int row) const { return moves[static_cast<std::size_t>(row * (Cells + 1) + column)]; }

    std::vector<Vector2> moves;
};

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The film ripples the picture but keeps it readable: no point moves by more than a few
// pixels, and neighbouring grid points (20 to 35 pixels apart, about a letter's size) move
// alike to within 2 pixels, so a word or a card's number bends a little instead of
// breaking apart.
TEST(WaterProgramTest, AtFullStrengthTheFilmMovesThePictureGentlyAndSmoothly) {
    const FilmMoves film;
    float farthest = 0;
    float apart = 0;
    for (int row = 0; row <= FilmMoves::Cells; ++row) {
        for (int column = 0; column <= FilmMoves::Cells; ++column) {
            const Vector2 move = film.At(column, row);
            farthest = std::max(farthest, Length(move));
            if (column < FilmMoves::Cells) {
                const Vector2 next = film.At(column + 1, row);
                apart = std::max(apart, Length({next.x - move.x, next.y - move.y}));
            }
            if (row < FilmMoves::Cells) {
                const Vector2 next = film.At(column, row + 1);
                apart = std::max(apart, Length({next.x - move.x, next.y - move.y}));
            }
        }
    }
    EXPECT_GT(farthest, 1.0f) << "the film still ripples the picture";
    EXPECT_LE(farthest, 6.0f);
    EXPECT_LE(apart, 2.0f);
}

}  // namespace
}  // namespace platform

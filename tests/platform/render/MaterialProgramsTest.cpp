/*
 * Runs material programs directly on a small quad and checks the geometry they write, with no
 * device involved. The Draw helper finds a program by shader name and hands it the mesh, the
 * material and the points, which are already placed; the program fills a new DrawList whose
 * vertices, indices and batches the tests read. Between them the tests cover colour, texture
 * coordinates, cutting a shape into repeats, draw order, and the fallbacks for unknown shaders and
 * ill-fitting colour arrays.
 */
#include "platform/render/material_programs.hpp"

#include "platform/io/Log.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace platform {
namespace {

// A quad with uvs over the unit square, drawn at its own coordinates.
struct QuadInput {
    QuadInput(Color color = Color::White()) {
        mesh.SetVertices({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
        mesh.SetColors({color, color, color, color});
        mesh.SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh.SetTriangles({0, 1, 2, 0, 2, 3});
        // The programs take their positions from these points, given apart from the mesh. A test
        // that swaps the uvs, colours or normals thus keeps a quad 10 wide, so one unit of uv
        // spans 10 here, and 2.5 once u runs to 4.
        points = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    }
    Mesh mesh;
    std::vector<Vector2> points;
};

DrawList Draw(const std::string& shader, const Material& material, const QuadInput& quad) {
    DrawList list;
    FindMaterialProgram(shader)({quad.mesh, material, quad.points}, list);
    return list;
}

TEST(MaterialProgramsTest, ColoursByShader) {
    struct Case {
        const char* shader;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*setUp)(Material&);
        Color32 expected;
        bool textured;
    };
    const Case cases[] = {
        {"Sprites/Default",
         [](Material& m) {
             // Material and vertex colour multiply: red is 0.5 * 0.5 = 0.25, times 255 is 63.75,
             // rounded to 64.
             m.SetColor({0.5f, 1, 1, 0.5f});
         },
         {64, 255, 255, 128},
         false},
        {"TextLabel/Alpha",
         [](Material& m) { m.SetFloat("_AlphaColor", 0.25f); },
         {128, 255, 255, 64},
         false},
        {"Materials/PolygonMesh",
         [](Material& m) {
             // The zero green and blue of the material cancel those of the vertices; red stays
             // 0.5, which is 127.5 and rounds up to 128.
             m.SetColor({1, 0, 0, 1});
         },
         {128, 0, 0, 255},
         false},
        {"Materials/RadialGradient",
         [](Material& m) { m.SetFloat("_opacity", 0.5f); },
         {128, 255, 255, 128},
         true},
        {"Materials/Hole",
         [](Material& m) {
             m.SetColor({0, 0, 0, 0.6f});
         },
         {0, 0, 0, 153},
         true},
        {"Materials/Camouflage",
         [](Material& m) {
             m.SetColor({1, 1, 1, 0.5f});
         },
         {128, 255, 255, 128},
         true},
    };
    for (const Case& c : cases) {
        Material material(c.shader);
        c.setUp(material);
        // Red alone is below 1, so a program that ignored the vertex colour would show 255 where
        // 128 is expected.
        const DrawList list = Draw(c.shader, material, QuadInput({0.5f, 1, 1, 1}));
        ASSERT_EQ(list.Vertices().size(), 4u) << c.shader;
        EXPECT_EQ(list.Vertices()[0].color, c.expected) << c.shader;
        EXPECT_EQ(list.TriangleCount(), 2) << c.shader;
        EXPECT_EQ(list.Batches().at(0).texture != nullptr, c.textured) << c.shader;
    }
}

TEST(MaterialProgramsTest, UvsReachTheDeviceFromTheTopAndGeneratedTexturesAreKept) {
    Material material("Materials/RadialGradient");
    const DrawList first = Draw(material.Shader(), material, QuadInput());
    EXPECT_FLOAT_EQ(first.Vertices()[1].v, 0.0f);  // uv (0, 1): the texture's top
    const Texture* ramp = first.Batches().at(0).texture;
    ASSERT_NE(ramp, nullptr);
    // The ramp shades from _color1 at the centre to _color2 at the rim.
    EXPECT_EQ(ramp->Pixels().GetPixel(64, 64), (Color32{255, 255, 255, 255}));
    // The first list is still alive but shares nothing with this one; an equal pointer means the
    // ramp was found again, not generated a second time.
    EXPECT_EQ(Draw(material.Shader(), material, QuadInput()).Batches()[0].texture, ramp);
    material.SetColor("_color2", {0, 0, 0, 1});
    const Texture* changed = Draw(material.Shader(), material, QuadInput()).Batches()[0].texture;
    // The list this pointer came from is already gone, so the texture has to be owned elsewhere.
    // Pixel (0, 0) is a corner, beyond the rim, and shows _color2 in full.
    EXPECT_EQ(changed->Pixels().GetPixel(0, 0), (Color32{0, 0, 0, 255}));
}

TEST(MaterialProgramsTest, RibbonDrawsDashesOnlyOverTheShownFraction) {
    // Four units of u along x, the vertex alpha (the curve fraction) 0 to 1 along it.
    QuadInput quad;
    // The colours follow the vertex order: the first two vertices are at x 0, the last two at x
    // 10, so alpha equals x / 10.
    quad.mesh.SetColors({{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    quad.mesh.SetUv({{0, 0}, {0, 1}, {4, 1}, {4, 0}});
    Material material("Materials/MapRocketCurve");
    material.SetFloat("_spread", 1.0f);
    material.SetFloat("_colorFactor", 0.6f);
    material.SetColor("_color1", {1, 0, 0, 1});
    material.SetColor("_color2", {0, 0, 1, 1});
    const DrawList list = Draw(material.Shader(), material, quad);
    float right = 0.0f;
    for (const RenderVertex& v : list.Vertices()) {
        right = std::max(right, v.x);
        // Dashes cover u in [k, k + 0.5): x in [2.5k, 2.5k + 1.25).
        const float inPeriod = std::fmod(v.x + 1e-3f, 2.5f) - 1e-3f;
        // The small shift keeps a vertex that rounding left just short of a dash's start from
        // counting as the end of the period before: 2.4999 gives about -0.0001 here instead of
        // 2.4999.
        EXPECT_LE(inPeriod, 1.25f + 1e-3f) << v.x;
    }
    // 60% of the curve is shown: the third dash is cut at x 6.
    EXPECT_NEAR(right, 6.0f, 1e-4f);
    // Gaps are cut out of the geometry rather than painted by a texture, so all the dashes fit in
    // one untextured batch.
    EXPECT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].texture, nullptr);
}

TEST(MaterialProgramsTest, TextureCoordinatesReachTheDeviceWithinTheTexture) {
    // The rectangle mesh's uvs run from -1 to 1; the device refuses a draw call whose
    // vertices have any coordinate outside [0, 1].
    const char* shaders[] = {"Sprites/Default",          "TextLabel/Alpha",        "Materials/PolygonMesh",
                             "Materials/RadialGradient", "Materials/Hole",         "Materials/Camouflage",
                             "Materials/MapRocketCurve", "Materials/MapRegionView"};
    QuadInput quad;
    // The last vertex adds a NaN and a huge value, which must be brought into range as well.
    quad.mesh.SetUv({{-1, -1}, {-1, 1}, {1, 1}, {std::nanf(""), 1e30f}});
    for (const char* shader : shaders) {
        Material material(shader);
        // Vertex alpha is 1 all over this quad, so a smaller shown fraction would leave the ribbon
        // with no triangles and fail the count below.
        material.SetFloat("_colorFactor", 1.0f);
        const DrawList list = Draw(shader, material, quad);
        EXPECT_GT(list.TriangleCount(), 0) << shader;
        for (const RenderVertex& v : list.Vertices()) {
            // Written as comparisons that must hold, so a NaN, for which each of them is false,
            // fails too.
            EXPECT_TRUE(v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f && v.v <= 1.0f)
                << shader << " " << v.u << " " << v.v;
        }
    }
}

// Twice the signed area of the list's triangles, summed.
float DrawnArea(const DrawList& list) {
    float area = 0.0f;
    const auto& v = list.Vertices();
    const auto& i = list.Indices();
    // Adding to t rather than subtracting from the unsigned size keeps an empty list from wrapping
    // round.
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const RenderVertex& a = v[i[t]];
        const RenderVertex& b = v[i[t + 1]];
        const RenderVertex& c = v[i[t + 2]];
        // Taking the absolute value lets triangles of either winding add up instead of cancelling;
        // overlapping ones count twice.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    // The 10 by 10 quad in two triangles sums to 200 and returns 100.
    return area * 0.5f;
}

TEST(MaterialProgramsTest, CamouflageRepeatsOncePerUnitOfUv) {
    QuadInput quad;
    quad.mesh.SetUv({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
    Material material("Materials/Camouflage");
    const DrawList list = Draw(material.Shader(), material, quad);
    // Cut along u = 0 and v = 0 into the four cells, the whole quad still covered.
    EXPECT_NEAR(DrawnArea(list), 100.0f, 1e-3f);
    for (const RenderVertex& v : list.Vertices()) {
        // The quad's middle (5, 5) is uv (0, 0): each cell starts the pattern again there.
        if (std::abs(v.x - 5.0f) < 1e-4f && std::abs(v.y - 5.0f) < 1e-4f) {
            // Cells on both sides of u = 0 have a vertex here: one that starts there reads 0, one
            // that ends there reads the far edge. A single shared value would run one cell's
            // pattern backwards.
            EXPECT_TRUE(v.u == 0.0f || v.u == FarTextureEdge);
        }
    }
    // Left uncut, the quad would have only 2 triangles.
    EXPECT_GE(list.TriangleCount(), 4);
}

TEST(MaterialProgramsTest, RibbonFarAlongItsLengthStillFinishes) {
    QuadInput quad;
    quad.mesh.SetColors({{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    // Past 2^24 a float no longer steps by 1.
    quad.mesh.SetUv({{3e7f, 0}, {3e7f, 1}, {3e7f + 64, 1}, {3e7f + 64, 0}});
    // Returning at all is the main check: near 3e7 neighbouring floats are 2 apart, so a loop
    // adding 1.0f to u would stay at 3e7 for ever.
    Material material("Materials/MapRocketCurve");
    const DrawList list = Draw(material.Shader(), material, quad);
    EXPECT_LE(list.TriangleCount(), 2 * 256 * 4);
}

TEST(MaterialProgramsTest, RegionsColourFacesAndEdgeStrips) {
    QuadInput quad;
    // Normals along z mark face vertices, those along x edge vertices. The two face vertices have
    // v 0 and v 1, the ends of the blend from _color1 to _color2.
    quad.mesh.SetNormals({{0, 0, -1}, {0, 0, -1}, {1, 0, 0}, {1, 0, 0}});
    Material material("Materials/MapRegionView");
    material.SetColor("_color1", {1, 0, 0, 1});
    material.SetColor("_color2", {0, 1, 0, 1});
    material.SetColor("_edgeColor", {0, 0, 1, 1});
    material.SetFloat("_opacity", 1.0f);
    const DrawList list = Draw(material.Shader(), material, quad);
    EXPECT_EQ(list.Vertices()[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(list.Vertices()[1].color, (Color32{0, 255, 0, 255}));
    EXPECT_EQ(list.Vertices()[2].color, (Color32{0, 0, 255, 255}));
}

TEST(MaterialProgramsTest, MapDotsDrawOneQuadOfTheDiscPerCellCentreInOneBatch) {
    // A grid of 40 x 25 cells: more dots than are built at a time.
    QuadInput quad;
    Material material("Materials/MapDots");
    material.SetFloat("_spaceSizeX", 1.0f / 40.0f);
    material.SetFloat("_spaceSizeY", 1.0f / 25.0f);
    // Dot sizes are fractions of the uv square, so on this quad a dot is 0.1 wide and 0.2 high.
    material.SetFloat("_dotSizeX", 0.01f);
    material.SetFloat("_dotSizeY", 0.02f);
    material.SetColor("_color", {1, 0, 0, 1});
    const DrawList list = Draw(material.Shader(), material, quad);
    constexpr int Dots = 40 * 25;
    ASSERT_EQ(list.Vertices().size(), 4u * Dots);
    ASSERT_EQ(list.Indices().size(), 6u * Dots);
    // However many goes the dots are built in, they must join into one batch.
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_NE(list.Batches()[0].texture, nullptr);
    EXPECT_EQ(list.Batches()[0].indexCount, 6 * Dots);
    const int corners[] = {0, 1, 2, 0, 2, 3};
    for (int dot = 0; dot < Dots; ++dot) {
        SCOPED_TRACE(dot);
        const auto first = static_cast<std::size_t>(4 * dot);
        for (int k = 0; k < 6; ++k) {
            // Each dot uses its own four vertices: dot 3 has the indices 12, 13, 14, 12, 14, 15.
            EXPECT_EQ(list.Indices()[static_cast<std::size_t>(6 * dot + k)], 4 * dot + corners[k]);
        }
        // Centred in its cell, row after row, one step of 10 / 40 along and 10 / 25 down.
        const RenderVertex& low = list.Vertices()[first];
        const RenderVertex& high = list.Vertices()[first + 2];
        // Dot 41 is in column 1 of row 1, so its centre is at x 1.5 * 0.25 = 0.375 and y 1.5 * 0.4
        // = 0.6.
        EXPECT_NEAR((low.x + high.x) / 2.0f, (static_cast<float>(dot % 40) + 0.5f) * 0.25f, 1e-3f);
        EXPECT_NEAR((low.y + high.y) / 2.0f, (static_cast<float>(dot / 40) + 0.5f) * 0.4f, 1e-3f);
        EXPECT_NEAR(high.x - low.x, 0.1f, 1e-4f);
        EXPECT_NEAR(high.y - low.y, 0.2f, 1e-4f);
        EXPECT_EQ(low.color, (Color32{255, 0, 0, 255}));
    }
}

TEST(MaterialProgramsTest, RegionStripsAreDrawnBehindTheFaces) {
    QuadInput quad;
    // A face triangle (0, 1, 2) listed before a strip triangle (1, 2, 3) of edge vertices.
    quad.mesh.SetNormals({{0, 0, -1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    quad.mesh.SetTriangles({0, 1, 2, 1, 2, 3});
    Material material("Materials/MapRegionView");
    const DrawList list = Draw(material.Shader(), material, quad);
    // Later triangles paint over earlier ones, so the strip moves to the front; the vertices keep
    // their numbers.
    EXPECT_EQ(list.Indices(), (std::vector<int>{1, 2, 3, 0, 1, 2}));
}

TEST(MaterialProgramsTest, UnknownShadersDrawAsSpritesAndAreReportedOnce) {
    // The capture has to start before the first lookup, since that is the one that warns.
    LogCapture log;
    EXPECT_EQ(FindMaterialProgram("Nope/Unknown"), FindMaterialProgram("Sprites/Default"));
    // That this adds no second warning means the reported name is remembered between calls.
    FindMaterialProgram("Nope/Unknown");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(MaterialProgramsTest, MismatchedColourArraysReadAsWhite) {
    QuadInput quad;
    // One colour for four vertices: the array is the wrong length, so vertex 3 has no entry to
    // read.
    quad.mesh.SetColors({{0, 0, 0, 1}});
    Material material;
    const DrawList list = Draw(material.Shader(), material, quad);
    EXPECT_EQ(list.Vertices()[3].color, (Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace platform

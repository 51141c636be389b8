/*
 * Checks meshes, materials and textures directly, with no render device or engine set up. The mesh
 * tests share one quad and show that refused input leaves it as it was, while the others follow
 * values through copying, clamping and conversion to eight bits. Refusals are seen through the
 * captured log, so the capture starts after the valid setup.
 */
#include "platform/render/Mesh.hpp"

#include "platform/io/Log.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

void FillQuad(Mesh& mesh) {
    // The last corner alone has a depth, 1, so the bounds must take in z as well.
    mesh.SetVertices({{0, 0}, {0, 2}, {4, 2}, {4, 0, 1}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
}

TEST(MeshTest, TrianglesNeverNameAMissingVertex) {
    Mesh mesh;
    FillQuad(mesh);
    LogCapture log;
    mesh.SetTriangles({0, 1, 4});
    mesh.SetTriangles({0, 1});
    mesh.SetTriangles({0, -1, 2});
    // Three vertices would leave index 3 of the kept triangles without one, so this is refused
    // like the three lists before it: an index past the end, an incomplete triangle and a negative
    // index.
    mesh.SetVertices({{0, 0}, {0, 1}, {1, 1}});
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh.VertexCount(), 4);
}

TEST(MeshTest, BoundsAndNormalsFollowTheVertices) {
    Mesh mesh;
    FillQuad(mesh);
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.Bounds().Min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(mesh.Bounds().Max(), (Vector3{4, 2, 1}));
    Mesh flat;
    flat.SetVertices({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    flat.SetTriangles({0, 1, 2, 0, 2, 3});
    flat.RecalculateNormals();
    // The quads' corner order faces the camera: normals point at it, along -z.
    for (const Vector3& n : flat.Normals()) {
        // For the first triangle, (0, 1, 0) x (1, 1, 0) = (0, 0, -1), already of unit length.
        EXPECT_EQ(n, (Vector3{0, 0, -1}));
    }
}

TEST(MeshTest, EightBitColoursRoundTrip) {
    Mesh mesh;
    mesh.SetColors32({{255, 128, 0, 64}});
    EXPECT_EQ(mesh.Colors32(), (std::vector<Color32>{{255, 128, 0, 64}}));
    // Channels outside [0, 1], NaN among them (a fade divided by zero), clamp.
    mesh.SetColors({{std::nanf(""), 2.0f, -1.0f, std::numeric_limits<float>::infinity()}});
    EXPECT_EQ(mesh.Colors32(), (std::vector<Color32>{{0, 255, 0, 255}}));
}

TEST(MaterialTest, CopiesAreIndependentAndDestroyedTexturesReadAsNone) {
    auto texture = std::make_shared<Texture>(1, 1);
    Material original("Materials/RadialGradient");
    original.SetColor("_color1", {1, 0, 0, 1});
    original.SetMainTex(texture);
    Material copy(original);
    copy.SetColor("_color1", {0, 1, 0, 1});
    EXPECT_EQ(original.GetColor("_color1"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(copy.Shader(), "Materials/RadialGradient");
    EXPECT_NE(copy.InstanceId(), original.InstanceId());
    EXPECT_EQ(copy.GetColor("_unset"), Color::White());
    EXPECT_EQ(copy.GetFloat("_unset", 0.25f), 0.25f);
    // The shared pointer still keeps the object alive, so the null comes from its destroyed state.
    texture->Destroy();
    EXPECT_EQ(copy.MainTex(), nullptr);
}

TEST(TextureTest, PixelsCountFromTheLowerLeftAndFormatsKeepWhatTheyCan) {
    Texture texture(2, 2);
    texture.SetPixel(0, 0, {1, 0, 0, 1});
    // Pixels() counts rows from the top: y = 0 of two rows is row 2 - 1 - 0 = 1.
    EXPECT_EQ(texture.Pixels().GetPixel(0, 1), (Color32{255, 0, 0, 255}));
    const auto version = texture.Version();
    texture.Apply();
    EXPECT_GT(texture.Version(), version);

    Texture rgb(1, 1, TextureFormat::RGB24);
    rgb.Fill({0, 0, 0, 0.6f});
    EXPECT_EQ(rgb.GetPixel(0, 0).a, 1.0f);
    Texture alpha(1, 1, TextureFormat::Alpha8);
    alpha.Fill({0, 0, 0, 0.6f});
    // Alpha is kept in eight bits: 0.6 * 255 = 153.
    EXPECT_EQ(alpha.GetPixel(0, 0), (Color{0, 0, 0, 153 / 255.0f}));
}

}  // namespace
}  // namespace platform

/*
 * Paints meshes of random triangles twice, once through SDL's software renderer and once through
 * the PaintTriangles functions, and requires the same bytes in every pixel. Seeded generators make
 * the meshes and PaintCases pairs each with a texture; SdlOver then supplies the reference picture
 * that two of the tests compare with. One of those starts from a clear target and the other from
 * random pixels, and both also paint windows of the target alone. The last test needs no
 * reference: it passes meshes the painter has to refuse and checks that its output buffer stays as
 * it was. Texels, mesh and windows come from one random engine, so the order of the draws decides
 * what a seed stands for.
 */
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/software_mesh.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "tests/support/particle_meshes.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr Color32 White{255, 255, 255, 255};

// Three indices in a row make one triangle, each pointing into the vertices. Two triangles may
// share a vertex, and that matters here: SDL may copy such a pair as a rectangle instead of
// filling it.
struct Mesh {
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};

// What SDL's software renderer leaves in a target of the size holding `under` (clear where
// none) once it has drawn the mesh blended with a texture of the texels, read back.
std::vector<std::uint8_t> SdlOver(const Mesh& mesh, const Image& texels, int width, int height,
                                  const Image* under = nullptr) {
    // RGBA32 means the bytes r, g, b, a in memory whatever the machine's byte order, so the texels
    // go in and the pixels come out without conversion. This surface only gives the renderer
    // something to stand on; the drawing goes to the target texture below.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             texels.Width(), texels.Height());
    SDL_UpdateTexture(texture, nullptr, texels.Data(), texels.Width() * 4);
    // A textured mesh is blended by its texture's mode, so without this line the comparison could
    // not count on see-through texels being mixed with what lies under them.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    // From here on clearing, copying, drawing and reading back all act on this texture, not on the
    // surface.
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // Alpha 0 as well as black: the pixels start as four zero bytes, which is what the painting
    // over clear pixels is held against.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_Texture* background = nullptr;
    if (under != nullptr) {
        background = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        SDL_UpdateTexture(background, nullptr, under->Data(), width * 4);
        // The background has to replace the cleared pixels, alpha included. Blended, its
        // see-through pixels would be mixed with the clear ones and the mesh would no longer start
        // from the bytes of `under`.
        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The cast hands SDL the vertices as they lie in memory, so RenderVertex must keep
    // SDL_Vertex's layout: position, then four colour bytes, then texture coordinates. A failure
    // is noted with EXPECT because gtest's ASSERT cannot be used in a function that returns a
    // value; the cleanup below still runs.
    EXPECT_EQ(SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(mesh.vertices.data()),
                                 static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                                 static_cast<int>(mesh.indices.size())),
              0)
        << SDL_GetError();
    // Rows follow one another without padding, width * 4 bytes each, so pixel (x, y) starts at (y
    // * width + x) * 4. The tests count on this when they index the result.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
    SDL_DestroyTexture(target);
    if (background != nullptr) {
        SDL_DestroyTexture(background);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    // The software renderer draws on the surface without owning it, so the surface is freed by
    // hand and only after the renderer is gone.
    SDL_FreeSurface(surface);
    return pixels;
}

// Texels of every kind SDL treats apart: clear, opaque and see-through, in random colours.
Image RandomTexels(int width, int height, std::mt19937& random) {
    Image image(width, height);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A quarter of the texels are clear, a quarter opaque, and the rest take any alpha. A
            // plain random alpha would be exactly 0 or 255 only about once in 128 texels, too
            // seldom to try those cases well. Clear texels still get random colours, so a colour
            // leaking out of them would show.
            const int kind = byte(random) % 4;
            const auto alpha = static_cast<std::uint8_t>(kind == 0 ? 0 : kind == 1 ? 255 : byte(random));
            image.SetPixel(x, y, {static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
                                  static_cast<std::uint8_t>(byte(random)), alpha});
        }
    }
    return image;
}

Color32 RandomColor(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    // Each channel is picked on its own and is 255 about a third of the time, so channels that
    // leave the texel as it is and channels that darken or fade it occur together in one colour.
    const auto pick = [&] {
        const int kind = byte(random) % 3;
        return static_cast<std::uint8_t>(kind == 0 ? 255 : byte(random));
    };
    return {pick(), pick(), pick(), pick()};
}

// Particles: squares turned by any angle, of one colour each, many overlapping, some across
// the target's edges.
Mesh TurnedQuads(std::mt19937& random, int width, int height) {
    Mesh mesh;
    // Centres may lie up to 20 pixels outside the target, so that squares get cut by each of its
    // edges.
    std::uniform_real_distribution<float> x(-20.0f, static_cast<float>(width) + 20.0f);
    std::uniform_real_distribution<float> y(-20.0f, static_cast<float>(height) + 20.0f);
    std::uniform_real_distribution<float> size(1.5f, 60.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    for (int i = 0; i < 40; ++i) {
        const float cx = x(random);
        const float cy = y(random);
        // The sizes run from 1.5 to 60, so the halves passed on run from 0.75 to 30.
        const float half = size(random) * 0.5f;
        const float angle = turn(random);
        support::AddTurnedSquare(mesh.vertices, mesh.indices, cx, cy, half, angle, RandomColor(random));
    }
    return mesh;
}

// Lone triangles of random corners (either winding, some thin or smaller than a pixel),
// corner colours and texture coordinates (the texture's edges among them).
Mesh LoneTriangles(std::mt19937& random, int width, int height) {
    Mesh mesh;
    std::uniform_real_distribution<float> x(-30.0f, static_cast<float>(width) + 30.0f);
    std::uniform_real_distribution<float> y(-30.0f, static_cast<float>(height) + 30.0f);
    std::uniform_real_distribution<float> near(-3.0f, 3.0f);
    std::uniform_real_distribution<float> uv(0.0f, 1.0f);
    std::uniform_int_distribution<int> kind(0, 5);
    for (int i = 0; i < 30; ++i) {
        const float ax = x(random);
        const float ay = y(random);
        // About one triangle in six is small: its other two corners lie within 3 pixels of the
        // first on either axis. The corners of the others fall anywhere in the target or up to 30
        // pixels around it.
        const bool small = kind(random) == 0;
        // One coordinate in six is exactly 0 and one in six the far edge, values that the plain
        // random pick would hardly ever hit.
        const auto coordinate = [&] {
            const int k = kind(random);
            return k == 0 ? 0.0f : k == 1 ? FarTextureEdge : uv(random);
        };
        for (int corner = 0; corner < 3; ++corner) {
            const float px = corner == 0 ? ax : small ? ax + near(random) : x(random);
            const float py = corner == 0 ? ay : small ? ay + near(random) : y(random);
            mesh.vertices.push_back({px, py, RandomColor(random), coordinate(), coordinate()});
            // Every corner gets a vertex of its own, so the indices simply count up and no two
            // triangles share a corner.
            mesh.indices.push_back(static_cast<int>(mesh.vertices.size()) - 1);
        }
    }
    return mesh;
}

// Rectangles of two triangles each on corners of their own: SDL fills them as triangles
// (it copies a rectangle only of triangles that share two corners), at whole and half pixels.
Mesh RectanglesOfSixCorners(std::mt19937& random, int width, int height) {
    Mesh mesh;
    std::uniform_int_distribution<int> x(-10, width);
    std::uniform_int_distribution<int> y(-10, height);
    std::uniform_int_distribution<int> side(1, 40);
    std::uniform_int_distribution<int> half(0, 1);
    for (int i = 0; i < 12; ++i) {
        // The left edge may sit on a half pixel and the width is whole, so the right edge has the
        // same fraction: 3.5 with a side of 4 ends at 7.5. Vertically only the bottom edge may
        // fall on a half pixel, which makes some heights fractional.
        const float x0 = static_cast<float>(x(random)) + 0.5f * static_cast<float>(half(random));
        const float y0 = static_cast<float>(y(random));
        const float x1 = x0 + static_cast<float>(side(random));
        const float y1 = y0 + static_cast<float>(side(random)) + 0.5f * static_cast<float>(half(random));
        const Color32 c = RandomColor(random);
        const RenderVertex a{x0, y0, c, 0.0f, 0.0f};
        const RenderVertex b{x1, y0, c, FarTextureEdge, 0.0f};
        const RenderVertex d{x1, y1, c, FarTextureEdge, FarTextureEdge};
        const RenderVertex e{x0, y1, c, 0.0f, FarTextureEdge};
        // Taken before the six vertices are added, so that it is the index of the first of them.
        const int first = static_cast<int>(mesh.vertices.size());
        // Both triangles have the diagonal from a to d, but its ends are stored twice. With four
        // shared vertices SDL could copy the rectangle, and its triangle filling would go
        // untested.
        mesh.vertices.insert(mesh.vertices.end(), {a, b, d, a, d, e});
        for (int k = 0; k < 6; ++k) {
            mesh.indices.push_back(first + k);
        }
    }
    return mesh;
}

// One kind of mesh with the texture it is painted with. The generator receives the random engine
// and the target's width and height. Textures of random texels are made three texels higher than
// wide, 13 giving 13 x 16, so that mixing up the two axes would show.
struct PaintCase {
    std::string name;
    std::function<Mesh(std::mt19937&, int, int)> mesh;
    // The texture's side; 0: a soft dot of 32 texels.
    int texels;
};

// Built on the first call and kept until the program ends, so the reference stays valid for both
// tests that loop over it.
const std::vector<PaintCase>& PaintCases() {
    static const std::vector<PaintCase> cases{
        {"turned squares of a soft dot", TurnedQuads, 0},
        {"turned squares of random texels", TurnedQuads, 13},
        {"lone triangles, corner colours differing", LoneTriangles, 32},
        {"lone triangles of a texture of one texel", LoneTriangles, 1},
        {"rectangles of six corners", RectanglesOfSixCorners, 7},
    };
    return cases;
}

// The whole painting is first checked against SDL's. Windows of it are then checked against that
// painting, and windows with holes against the plain windows, so each step rests on the one
// before.
TEST(SoftwareMeshPaintTest, TrianglesPaintOverClearPixelsWhatSdlsSoftwareRendererPaints) {
    SdlSession sdl;
    constexpr int W = 120;
    constexpr int H = 90;
    for (const PaintCase& c : PaintCases()) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(c.name + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            const Image texels = c.texels == 0 ? support::SoftDot(32) : RandomTexels(c.texels, c.texels + 3, random);
            const Mesh mesh = c.mesh(random, W, H);
            std::vector<std::uint8_t> ours;
            // The buffer is passed empty and comes back holding the whole target, four bytes a
            // pixel.
            ASSERT_TRUE(PaintTrianglesOverClear(mesh.vertices, mesh.indices, texels, W, H, ours));
            const std::vector<std::uint8_t> sdls = SdlOver(mesh, texels, W, H);
            ASSERT_EQ(ours.size(), sdls.size());
            int differing = 0;
            int painted = 0;
            for (std::size_t i = 0; i < ours.size(); i += 4) {
                // Counts pixels, not bytes: a pixel differs when one or more of its four bytes do.
                differing += std::equal(&ours[i], &ours[i] + 4, &sdls[i]) ? 0 : 1;
                painted += sdls[i + 3] != 0 ? 1 : 0;
            }
            // With 120 x 90 pixels the next check asks for more than 216 that are not clear; two
            // empty pictures would otherwise agree and prove nothing.
            EXPECT_EQ(differing, 0);
            // The case draws something worth comparing.
            EXPECT_GT(painted, W * H / 50);
            // Within a window of the target alone (a part of a frame drawn again), the very
            // pixels the whole painting has there, but for those left unpainted.
            for (int k = 0; k < 4; ++k) {
                // The corner is picked first and the size from what remains, so a window never
                // leaves the target: at x = 119 the width can only be 1.
                const int x = std::uniform_int_distribution<int>(0, W - 1)(random);
                const int y = std::uniform_int_distribution<int>(0, H - 1)(random);
                const RectInt window{x, y, std::uniform_int_distribution<int>(1, W - x)(random),
                                     std::uniform_int_distribution<int>(1, H - y)(random)};
                std::vector<std::uint8_t> part;
                ASSERT_TRUE(PaintTrianglesOverClear(mesh.vertices, mesh.indices, texels, W, H, window, part));
                ASSERT_EQ(part.size(), static_cast<std::size_t>(window.width) * window.height * 4);
                for (int row = 0; row < window.height; ++row) {
                    const auto from = part.begin() + static_cast<std::ptrdiff_t>(row) * window.width * 4;
                    // `part` is packed to the window's width while `ours` has rows of W pixels.
                    // For a window at (5, 10), row 0 starts in `ours` at (10 * 120 + 5) * 4 =
                    // 4820.
                    const auto whole = ours.begin() + (static_cast<std::ptrdiff_t>(window.y + row) * W + window.x) * 4;
                    ASSERT_TRUE(std::equal(from, from + window.width * 4, whole)) << "window " << k << ", row " << row;
                }
                // With rectangles left unpainted (overlapping, reaching past the window): those
                // pixels clear, the others the whole painting's.
                std::vector<RectInt> unpainted;
                for (int r = 0; r < 3; ++r) {
                    // These rectangles are in the target's coordinates, not the window's, and may
                    // start outside the target or miss the window altogether.
                    unpainted.push_back({std::uniform_int_distribution<int>(-10, W - 1)(random),
                                         std::uniform_int_distribution<int>(-10, H - 1)(random),
                                         std::uniform_int_distribution<int>(1, W / 2)(random),
                                         std::uniform_int_distribution<int>(1, H / 2)(random)});
                }
                std::vector<std::uint8_t> around;
                ASSERT_TRUE(
                    PaintTrianglesOverClear(mesh.vertices, mesh.indices, texels, W, H, window, around, unpainted));
                ASSERT_EQ(around.size(), part.size());
                for (int row = 0; row < window.height; ++row) {
                    for (int column = 0; column < window.width; ++column) {
                        const int px = window.x + column;
                        const int py = window.y + row;
                        const bool left = std::any_of(unpainted.begin(), unpainted.end(), [&](const RectInt& u) {
                            // The right and bottom edges are exclusive: a rectangle at x = 10 of
                            // width 5 leaves out columns 10 to 14.
                            return px >= u.x && px < u.x + u.width && py >= u.y && py < u.y + u.height;
                        });
                        const std::size_t at = (static_cast<std::size_t>(row) * window.width + column) * 4;
                        const std::uint8_t clear[4] = {0, 0, 0, 0};
                        ASSERT_TRUE(std::equal(&around[at], &around[at] + 4, left ? clear : &part[at]))
                            << "window " << k << " left unpainted, pixel " << px << ", " << py;
                    }
                }
            }
        }
    }
}

// The texels of `part` of the image.
Image PartOf(const Image& image, RectInt part) {
    Image texels(part.width, part.height);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            // The copy starts at its own (0, 0), so a texel's place in the whole image is known
            // only together with `part`. Nothing here cuts `part` to the image.
            texels.SetPixel(x, y, image.GetPixel(part.x + x, part.y + y));
        }
    }
    return texels;
}

// Unlike over clear pixels, the buffer is both input and output here: it has to hold the pixels
// under the mesh before the painter is called.
TEST(SoftwareMeshPaintTest, TrianglesPaintOverAnyPixelsWhatSdlsSoftwareRendererPaints) {
    SdlSession sdl;
    constexpr int W = 120;
    constexpr int H = 90;
    for (const PaintCase& c : PaintCases()) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            // Their texture coordinates as they are, or squeezed into the texture's middle,
            // painted from the texels they take alone (an atlas keeps none at hand).
            for (const bool squeezed : {false, true}) {
                SCOPED_TRACE(c.name + ", seed " + std::to_string(seed) + (squeezed ? ", squeezed" : ""));
                // Seeded anew for both settings of `squeezed`, which changes no draw: the two runs
                // share texels, corners, colours, background and window, and differ in the texture
                // coordinates alone.
                std::mt19937 random(seed);
                const Image texels = c.texels == 0 ? support::SoftDot(32) : RandomTexels(c.texels, c.texels + 3, random);
                Mesh mesh = c.mesh(random, W, H);
                for (RenderVertex& v : mesh.vertices) {
                    // Maps 0 to 0.3 and 1 to 0.7, leaving out a border of the texture on each
                    // side.
                    v.u = squeezed ? 0.3f + v.u * 0.4f : v.u;
                    v.v = squeezed ? 0.3f + v.v * 0.4f : v.v;
                }
                const RectInt part = squeezed ? TexelsTaken(mesh.vertices, mesh.indices, texels.Width(), texels.Height())
                                              : RectInt{0, 0, texels.Width(), texels.Height()};
                // Makes sure the squeezed case really paints from fewer texels. On 13 columns the
                // coordinates span 3.9 to 9.1, well inside; textures narrower than 8 are not held
                // to it, as so few texels may all be needed.
                if (squeezed && texels.Width() >= 8) {
                    ASSERT_LT(part.width * part.height, texels.Width() * texels.Height());
                }
                const Image taken = PartOf(texels, part);
                // The coordinates remain fractions of the whole texture, so its full size goes
                // along with the part. `at` points to `taken`, which must live as long as it is
                // used.
                const TexelPart at{&taken, part, texels.Width(), texels.Height()};
                // Clear, opaque and see-through pixels under them, in random colours.
                const Image under = RandomTexels(W, H, random);
                // Drawn once for the whole target; both windows below are compared with their
                // place in it.
                const std::vector<std::uint8_t> sdls = SdlOver(mesh, texels, W, H, &under);
                // The whole target and a window of it alone (a part of a frame drawn again).
                const int x = std::uniform_int_distribution<int>(0, W - 1)(random);
                const int y = std::uniform_int_distribution<int>(0, H - 1)(random);
                const RectInt window2{x, y, std::uniform_int_distribution<int>(1, W - x)(random),
                                    std::uniform_int_distribution<int>(1, H - y)(random)};
                for (const RectInt& window : {RectInt{0, 0, W, H}, window2}) {
                    std::vector<std::uint8_t> ours;
                    // Copies the window's rows out of the background, packed to the window's
                    // width, as the pixels to paint over.
                    for (int row = 0; row < window.height; ++row) {
                        const std::uint8_t* from =
                            under.Data() + (static_cast<std::size_t>(window.y + row) * W + window.x) * 4;
                        ours.insert(ours.end(), from, from + static_cast<std::ptrdiff_t>(window.width) * 4);
                    }
                    ASSERT_TRUE(PaintTrianglesOver(mesh.vertices, mesh.indices, at, W, H, window, ours));
                    int differing = 0;
                    for (int row = 0; row < window.height; ++row) {
                        for (int column = 0; column < window.width; ++column) {
                            const std::size_t mine = (static_cast<std::size_t>(row) * window.width + column) * 4;
                            const std::size_t whole =
                                (static_cast<std::size_t>(window.y + row) * W + window.x + column) * 4;
                            differing += std::equal(&ours[mine], &ours[mine] + 4, &sdls[whole]) ? 0 : 1;
                        }
                    }
                    EXPECT_EQ(differing, 0) << "window " << window.x << ", " << window.y << " " << window.width
                                            << "x" << window.height;
                }
            }
        }
    }
}

// A refusal is a false result with the output untouched, so that the caller can still have SDL
// draw the mesh.
TEST(SoftwareMeshPaintTest, TrianglesSdlWouldNotFillAsTrianglesAreLeftToIt) {
    const Image texels = support::SoftDot(8);
    const auto rectangle = [](float u1) {
        Mesh mesh;
        mesh.vertices = {{2, 2, White, 0, 0}, {20, 2, White, u1, 0}, {20, 12, White, u1, 0.5f}, {2, 12, White, 0, 0.5f}};
        // The triangles share vertices 0 and 2, the ends of the diagonal.
        mesh.indices = {0, 1, 2, 0, 2, 3};
        return mesh;
    };
    Mesh turned = rectangle(0.5f);
    // Moving one corner from x = 20 to 21 slants two sides, so this is no rectangle any more. It
    // is the one mesh that gets painted, and the broken ones below are copies of it, so each has
    // just one reason to be refused.
    turned.vertices[1].x = 21.0f;
    Mesh outOfRange = turned;
    outOfRange.vertices[2].u = 1.25f;
    Mesh badIndex = turned;
    // The vertices are numbered 0 to 3, so 4 is the first index past them.
    badIndex.indices[4] = 4;
    Mesh unfinished = turned;
    unfinished.indices.pop_back();
    Mesh pastTheTexture = turned;
    // These are the corners of the first triangle. With u at 1.0 in all three, each of its pixels
    // would read column 1.0 * 8 = 8, while the last column is 7.
    for (const int k : {0, 1, 2}) {
        pastTheTexture.vertices[static_cast<std::size_t>(k)].u = 1.0f;
    }
    Mesh farAway = turned;
    farAway.vertices[3].y = 1.0e7f;
    struct Case {
        std::string name;
        Mesh mesh;
        Image texels;
        bool painted;
    };
    const Case cases[] = {
        {"a rectangle of two triangles sharing two corners, which SDL copies", rectangle(0.5f), texels, false},
        {"the same corners not quite a rectangle", turned, texels, true},
        {"a texture coordinate beyond the texture", outOfRange, texels, false},
        {"an index past the vertices", badIndex, texels, false},
        {"a triangle reading past the texture's last column", pastTheTexture, texels, false},
        {"indices not of whole triangles", unfinished, texels, false},
        {"a corner far outside the target", farAway, texels, false},
        {"no texels", turned, Image(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bytes that no painting of 24 x 16 pixels could leave, as its buffer would be far longer;
        // after a refusal they must still be there.
        std::vector<std::uint8_t> pixels{1, 2, 3};
        EXPECT_EQ(PaintTrianglesOverClear(c.mesh.vertices, c.mesh.indices, c.texels, 24, 16, pixels), c.painted);
        if (!c.painted) {
            EXPECT_EQ(pixels, (std::vector<std::uint8_t>{1, 2, 3}));
        }
    }
}

}  // namespace
}  // namespace platform

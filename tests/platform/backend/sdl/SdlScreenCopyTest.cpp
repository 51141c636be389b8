/*
 * Paints the same copy twice, once through SDL's software renderer and once through SdlScreenCopy,
 * on two screens that start out alike, and compares the surfaces byte by byte. Texels and screen
 * pixels come from seeds, so a difference can only come from the copying. SDL may queue its
 * drawing, so its side is flushed before it is read; the other side is read without a flush
 * wherever the copy is expected to paint by itself. Held copies, which wait for later ones or for
 * Settle, get larger screens of their own. The window test has no SDL twin and checks one pixel
 * against a known value.
 */
#include "platform/backend/sdl/SdlScreenCopy.hpp"

#include "platform/backend/sdl/SdlSession.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace platform::test {
namespace {

// Copies painted straight onto the screen's surface give SDL's own pixels, byte for byte.

struct Formats {
    const char* name;
    std::uint32_t texture;
    // SDL_PIXELFORMAT_RGB888 is SDL 2's name for XRGB8888: four bytes a pixel, the top one unused.
    // Each format in the table takes four bytes, which the fillers rely on when they treat a pixel
    // as one 32-bit value.
    std::uint32_t surface;
};
// The window's XRGB8888 surface under textures made in its channel order, a window with
// alpha, and the headless target.
constexpr Formats FormatPairs[] = {{"ARGB8888 onto XRGB8888", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888},
                                   {"ARGB8888 onto ARGB8888", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
                                   {"RGBA32 onto RGBA32", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32}};

// The width gives each of the 256 alpha values one column. The placements keep their `from` within
// 256 by 12, as a narrower or lower texture would no longer hold them.
constexpr int TextureWidth = 256;
constexpr int TextureHeight = 12;
// Larger than the texture both ways, so that a whole copy can lie inside: placed at 7, 5 it ends
// at column 263 of 300 and row 17 of 40.
constexpr int SurfaceWidth = 300;
constexpr int SurfaceHeight = 40;

// A byte of a spread of values from a seed.
std::uint32_t Spread(std::uint32_t seed) {
    // Unsigned arithmetic wraps around by definition, so a seed gives the same value on each run
    // and on both screens. The added constant keeps seed 0 from giving 0.
    seed = seed * 2654435761u + 0x9E3779B9u;
    return (seed ^ (seed >> 15)) * 2246822519u;
}

// Every alpha along each row (one column each), the colours spread across rows and columns
// (from `seed`, so that textures differ).
void FillTexels(SDL_Texture* texture, std::uint32_t seed = 0) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each row starts 37 alphas further on, so a copy that is a row out shows up as well
            // as one a column out. With seed 0, row 1 runs from alpha 37 up to 255 at column 218,
            // then wraps to 0 at column 219.
            const auto alpha = static_cast<std::uint32_t>((x + 37 * y + seed) % 256);
            // The low three bytes are spread colour and the top byte is alpha. That is where
            // ARGB8888 keeps its alpha, and RGBA32 too on a little-endian machine, where its bytes
            // in memory run red, green, blue, alpha.
            texels[static_cast<std::size_t>(y * width + x)] =
                (Spread(seed + static_cast<std::uint32_t>(y * width + x)) & 0x00FFFFFFu) | (alpha << 24);
        }
    }
    // The texels are packed, so a row is width * 4 bytes. A failed ASSERT leaves only this
    // function: the test is marked as failed but its caller goes on.
    ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, texels.data(), width * 4), 0) << SDL_GetError();
}

// A screen of spread bytes, the top byte (alpha, or unused) too.
void FillScreen(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by the pitch in bytes, not by the width, since a surface may pad its
        // rows.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // Seeds from 100000 up stay clear of those of the texels. The highest texel seed is in
            // the held-copy test: 3000 + 400 * 240 - 1 = 98999. A screen pixel thus never shares
            // its seed with a texel.
            row[x] = Spread(static_cast<std::uint32_t>(100000 + y * surface->w + x));
        }
    }
}

// A surface with its software renderer and a texture of the rows above, streaming unless
// told (a target: a picture drawn off-screen).
struct Screen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Two screens built with the same arguments hold the same texels and the same pixels.
    // FillScreen writes to the surface directly, not through the renderer, so nothing is waiting
    // in SDL's queue when the constructor ends.
    Screen(const Formats& formats, SDL_BlendMode blend, SDL_TextureAccess access = SDL_TEXTUREACCESS_STREAMING) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, SurfaceWidth, SurfaceHeight, 32, formats.surface);
        renderer = SDL_CreateSoftwareRenderer(surface);
        texture = SDL_CreateTexture(renderer, formats.texture, access, TextureWidth, TextureHeight);
        FillTexels(texture);
        SDL_SetTextureBlendMode(texture, blend);
        FillScreen(surface);
    }
    // The order matters: destroying a renderer also destroys its textures, so the texture goes
    // first, and the renderer draws into the surface, so the surface goes last.
    ~Screen() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A copied Screen would free the same three SDL objects a second time.
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    // A snapshot of the whole pixel buffer, pitch times height, so the alpha or unused byte is
    // compared too. It is a copy and does not change with later drawing.
    std::vector<std::uint8_t> Bytes() const {
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        return {pixels, pixels + static_cast<std::size_t>(surface->pitch) * surface->h};
    }
};

// One copy to try. `from` and `to` have the same size in each entry, so nothing is stretched.
// `clip` counts only when `clipped` is set; otherwise the renderer has no clip.
struct Placement {
    const char* name;
    SDL_Rect from;
    SDL_Rect to;
    bool clipped;
    SDL_Rect clip;
};
// What is cut from `to` must be cut from the texels too, from the other side when mirrored. In "a
// part cut on its left and top" the clip takes 71 - 60 = 11 columns and 11 - 8 = 3 rows. The first
// pixel left shows texel 9 + 11 = 20 of row 2 + 3 = 5; mirrored across, the row starts from texel
// 139, so that pixel shows texel 139 - 11 = 128. "Outside the clip" leaves nothing to paint, which
// must still count as success.
const Placement Placements[] = {
    {"whole, within the screen", {0, 0, 256, 12}, {7, 5, 256, 12}, false, {}},
    {"a part, odd widths", {3, 1, 217, 9}, {41, 20, 217, 9}, false, {}},
    {"cut by a clip", {0, 0, 256, 12}, {10, 3, 256, 12}, true, {25, 6, 101, 5}},
    {"partly off the screen", {0, 0, 256, 12}, {-29, 33, 256, 12}, false, {}},
    {"off the right edge under a clip", {5, 2, 250, 10}, {120, -4, 250, 10}, true, {0, 0, 290, 38}},
    {"outside the clip", {0, 0, 256, 12}, {0, 0, 256, 12}, true, {0, 20, 300, 20}},
    {"a part cut on its left and top", {9, 2, 131, 7}, {60, 8, 131, 7}, true, {71, 11, 200, 29}},
    {"a part cut on its right and bottom", {1, 3, 95, 9}, {3, 25, 95, 9}, true, {0, 0, 90, 31}},
};

struct Mirroring {
    const char* name;
    // An int because two flips joined with | are no longer of SDL's enum type; the call to
    // SDL_RenderCopyEx casts it back.
    int flip;
    SDL_ScaleMode scale;
    SDL_Color tint;
};
// A colour mod of 255 in each channel leaves the colours as they are, so White means no tint.
constexpr SDL_Color White{255, 255, 255, 255};
// Unstretched, each pixel takes one texel whatever the scale mode. Mirrored, a tint is SDL's
// as it blends (opaque, SDL's own copy).
constexpr Mirroring Mirrorings[] = {
    {"", SDL_FLIP_NONE, SDL_ScaleModeNearest, White},
    {", across", SDL_FLIP_HORIZONTAL, SDL_ScaleModeNearest, White},
    {", upside down", SDL_FLIP_VERTICAL, SDL_ScaleModeNearest, White},
    {", both ways", SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL, SDL_ScaleModeNearest, White},
    {", both ways, linear", SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL, SDL_ScaleModeLinear, White},
    {", across, linear", SDL_FLIP_HORIZONTAL, SDL_ScaleModeLinear, White},
    {", across, tinted", SDL_FLIP_HORIZONTAL, SDL_ScaleModeNearest, {191, 120, 40, 255}},
    {", upside down, greyed", SDL_FLIP_VERTICAL, SDL_ScaleModeLinear, {191, 191, 191, 255}}};

// Goes through each combination of 3 formats, 2 kinds of texture, 2 blend modes, 8 placements and
// 8 mirrorings, 768 in all, with SDL's pixels as the expected result.
TEST(SdlScreenCopyTest, PaintsWhatSdlsCopyPaintsOnEveryFormatUnderAnyClipMirroredOrNot) {
    SdlSession sdl;
    for (const Formats& formats : FormatPairs) {
        for (const SDL_TextureAccess access : {SDL_TEXTUREACCESS_STREAMING, SDL_TEXTUREACCESS_TARGET}) {
            for (const SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
                for (const Placement& placement : Placements) {
                    for (const Mirroring& mirroring : Mirrorings) {
                        SCOPED_TRACE(std::string(formats.name) +
                                     (access == SDL_TEXTUREACCESS_TARGET ? ", from a target" : ", streaming") +
                                     (blend == SDL_BLENDMODE_BLEND ? ", blended, " : ", opaque, ") + placement.name +
                                     mirroring.name);
                        // Both screens are made anew for each combination, so pixels left by an
                        // earlier copy cannot hide a wrong one. As locals they are also freed when
                        // an ASSERT leaves the test early.
                        Screen bySdl(formats, blend, access);
                        Screen ours(formats, blend, access);
                        // Both sides get the same clip, scale mode and tint before either copies,
                        // so only the way of painting differs.
                        for (Screen* screen : {&bySdl, &ours}) {
                            SDL_RenderSetClipRect(screen->renderer, placement.clipped ? &placement.clip : nullptr);
                            SDL_SetTextureScaleMode(screen->texture, mirroring.scale);
                            SDL_SetTextureColorMod(screen->texture, mirroring.tint.r, mirroring.tint.g, mirroring.tint.b);
                        }
                        // The unmirrored copy goes through plain SDL_RenderCopy. The mirrored ones
                        // need SDL_RenderCopyEx, here with angle 0 so that it flips without
                        // turning.
                        ASSERT_EQ(mirroring.flip == SDL_FLIP_NONE
                                      ? SDL_RenderCopy(bySdl.renderer, bySdl.texture, &placement.from, &placement.to)
                                      : SDL_RenderCopyEx(bySdl.renderer, bySdl.texture, &placement.from, &placement.to,
                                                         0.0, nullptr, static_cast<SDL_RendererFlip>(mirroring.flip)),
                                  0);
                        // SDL may keep the copy in its queue; without the flush the surface could
                        // still show the pixels from before it.
                        SDL_RenderFlush(bySdl.renderer);
                        SdlScreenCopy copy(ours.renderer, ours.surface);
                        ASSERT_EQ(copy.Copy(ours.texture, placement.from, placement.to, mirroring.flip), 0);
                        // Painted at once: SDL's queue of `ours` is never flushed.
                        EXPECT_TRUE(bySdl.Bytes() == ours.Bytes());
                        // The screen's clip is as it was, for what is drawn next.
                        SDL_Rect clip{};
                        SDL_RenderGetClipRect(ours.renderer, &clip);
                        EXPECT_EQ(SDL_RenderIsClipEnabled(ours.renderer) == SDL_TRUE, placement.clipped);
                        // The rectangle is compared only when a clip was set, as without one there
                        // is no placement clip to match.
                        EXPECT_TRUE(!placement.clipped || SDL_RectEquals(&clip, &placement.clip));
                        EXPECT_EQ(SDL_GetRenderTarget(ours.renderer), nullptr);
                    }
                }
            }
        }
    }
}

// What SDL was given before the copy lies beneath it.
TEST(SdlScreenCopyTest, SdlsQueuedDrawingLandsBeneathTheCopy) {
    SdlSession sdl;
    // The blended pair, so that what lies beneath shows through: with an opaque copy only the
    // order would be seen, not the colours mixed.
    const Formats& formats = FormatPairs[0];
    Screen bySdl(formats, SDL_BLENDMODE_BLEND);
    Screen ours(formats, SDL_BLENDMODE_BLEND);
    const SDL_Rect from{0, 0, 256, 12};
    const SDL_Rect to{20, 10, 256, 12};
    // Covers columns 0 to 199 and rows 0 to 29, the copy columns 20 to 275 and rows 10 to 21. So
    // the copy blends over the rectangle up to column 199 and over the screen's own pixels from
    // column 200 on.
    const SDL_Rect under{0, 0, 200, 30};
    // Both renderers get the same fill, and the test does not flush it on `ours`. Should the copy
    // go straight to the surface ahead of it, the fill would be missing or would later cover the
    // copy.
    for (Screen* screen : {&bySdl, &ours}) {
        SDL_SetRenderDrawBlendMode(screen->renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(screen->renderer, 30, 140, 200, 255);
        SDL_RenderFillRect(screen->renderer, &under);
    }
    SDL_RenderCopy(bySdl.renderer, bySdl.texture, &from, &to);
    SDL_RenderFlush(bySdl.renderer);
    SdlScreenCopy copy(ours.renderer, ours.surface);
    copy.Copy(ours.texture, from, to);
    EXPECT_TRUE(bySdl.Bytes() == ours.Bytes());
}

// Where the copy is not 1:1 straight onto the screen in its own colours, SDL draws it, as
// it would: into a target texture, tinted, stretched, from a texture it cannot lend.
TEST(SdlScreenCopyTest, LeavesToSdlWhatItCannotPaintAlike) {
    SdlSession sdl;
    // The ways differ from a plain copy in one respect each, so a failure names the condition that
    // was missed.
    enum class Way { IntoTarget, Tinted, Faded, Stretched, StaticTexture };
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {{"into a target texture", Way::IntoTarget},
                          {"tinted", Way::Tinted},
                          {"faded", Way::Faded},
                          {"stretched", Way::Stretched},
                          {"from a static texture", Way::StaticTexture}};
    const Formats& formats = FormatPairs[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen bySdl(formats, SDL_BLENDMODE_BLEND);
        Screen ours(formats, SDL_BLENDMODE_BLEND);
        const SDL_Rect from{0, 0, 256, 12};
        // Only the stretched case differs in size, 256 by 12 onto 280 by 30; that still fits the
        // 300 by 40 screen, so no cutting is mixed in.
        const SDL_Rect to{4, 4, c.way == Way::Stretched ? 280 : 256, c.way == Way::Stretched ? 30 : 12};
        std::vector<std::uint32_t> texels(TextureWidth * TextureHeight);
        SDL_Texture* targets[2] = {nullptr, nullptr};
        // Starts as the screens' own textures; the static case puts its own in their place, and
        // the clean-up tells the two apart by comparing pointers.
        SDL_Texture* sources[2] = {bySdl.texture, ours.texture};
        Screen* screens[2] = {&bySdl, &ours};
        for (int i = 0; i < 2; ++i) {
            SDL_Renderer* renderer = screens[i]->renderer;
            if (c.way == Way::IntoTarget) {
                targets[i] = SDL_CreateTexture(renderer, formats.texture, SDL_TEXTUREACCESS_TARGET, SurfaceWidth,
                                               SurfaceHeight);
                // Set on both renderers before the copy, so that it is the current target when
                // Copy is called.
                SDL_SetRenderTarget(renderer, targets[i]);
            }
            if (c.way == Way::StaticTexture) {
                void* locked = nullptr;
                int pitch = 0;
                SDL_LockTexture(sources[i], nullptr, &locked, &pitch);
                std::memcpy(texels.data(), locked, texels.size() * 4);
                SDL_UnlockTexture(sources[i]);
                sources[i] = SDL_CreateTexture(renderer, formats.texture, SDL_TEXTUREACCESS_STATIC, TextureWidth,
                                               TextureHeight);
                SDL_UpdateTexture(sources[i], nullptr, texels.data(), TextureWidth * 4);
                // A blend mode belongs to its texture, so the new one is given the mode that the
                // screen's texture has.
                SDL_SetTextureBlendMode(sources[i], SDL_BLENDMODE_BLEND);
            }
            if (c.way == Way::Tinted) {
                SDL_SetTextureColorMod(sources[i], 250, 128, 7);
            }
            if (c.way == Way::Faded) {
                SDL_SetTextureAlphaMod(sources[i], 99);
            }
        }
        SDL_RenderCopy(bySdl.renderer, sources[0], &from, &to);
        SdlScreenCopy copy(ours.renderer, ours.surface);
        EXPECT_EQ(copy.Copy(sources[1], from, to), 0);
        // Here `ours` is flushed as well, because SDL is expected to do the drawing and may still
        // have it queued. The flush comes before the target is reset and the textures it draws
        // from are destroyed.
        for (int i = 0; i < 2; ++i) {
            SDL_RenderFlush(screens[i]->renderer);
            SDL_SetRenderTarget(screens[i]->renderer, nullptr);
            if (targets[i] != nullptr) {
                SDL_DestroyTexture(targets[i]);
            }
            // Only textures made in this loop are destroyed here; the screen's own is freed by its
            // destructor.
            if (sources[i] != screens[i]->texture) {
                SDL_DestroyTexture(sources[i]);
            }
        }
        // This reads the screens' surfaces, not the targets. For the target case it shows that the
        // copy did not land on the screen instead.
        EXPECT_TRUE(bySdl.Bytes() == ours.Bytes());
    }
}

// A large opaque copy held, with the copies that follow it, paints what SDL's copies one after
// the other paint: in one pass with a veil over it, around and under other copies.
TEST(SdlScreenCopyTest, HeldCopyAndThoseAfterItPaintWhatSdlsCopiesInTurnPaint) {
    SdlSession sdl;
    // `Picture`: the held one's texture, held again.
    enum class Of { Veil, SeeThroughTarget, Opaque, Picture };
    struct Step {
        Of of;
        SDL_Rect from;
        SDL_Rect to;
    };
    struct Case {
        const char* name;
        SDL_Rect from;
        SDL_Rect to;
        bool clipped;
        SDL_Rect clip;
        std::vector<Step> after;
    };
    const SDL_Rect whole{0, 0, 400, 240};
    const SDL_Rect held{0, 0, 360, 200};
    // At 20, 20 the held copy ends at column 380 and row 220 of a 400 by 240 screen. That leaves a
    // border 20 wide all round, where a veil over the whole screen blends with the screen's own
    // pixels instead of the picture.
    const SDL_Rect into{20, 20, 360, 200};
    // Whether a picture held again lines up depends on `to` minus `from`. "Above and to the left"
    // goes from 20, 20 to 40, 30 and then from 0, 0 to 20, 10: both are 20, 10 apart, so shared
    // pixels show the same texels. "Elsewhere" starts 20, 20 apart and comes back 30, 45 apart, so
    // they do not. "A veil in pieces" leaves rows 120 to 149 uncovered from column 100 on, where
    // the held picture must show unveiled.
    const Case cases[] = {
        {"a veil over all of it", held, into, false, {}, {{Of::Veil, whole, whole}}},
        {"a veil over a part, odd edges", {3, 5, 343, 197}, {9, 30, 343, 197}, false, {},
         {{Of::Veil, {13, 7, 201, 133}, {150, 90, 201, 133}}}},
        {"a veil beside it", held, {0, 0, 360, 200}, false, {}, {{Of::Veil, {0, 0, 40, 240}, {360, 0, 40, 240}}}},
        {"both cut by a clip", held, into, true, {31, 17, 340, 200}, {{Of::Veil, whole, whole}}},
        {"off the screen's edge", held, {-30, 30, 360, 200}, false, {}, {{Of::Veil, whole, whole}}},
        {"a see-through target and an opaque copy under the veil", held, into, false, {},
         {{Of::SeeThroughTarget, {0, 0, 60, 40}, {50, 50, 60, 40}},
          {Of::Opaque, {10, 10, 30, 30}, {200, 100, 30, 30}},
          {Of::Veil, whole, whole}}},
        {"a veil in pieces", held, into, false, {},
         {{Of::Veil, {0, 0, 400, 120}, {0, 0, 400, 120}},
          {Of::Veil, {0, 150, 400, 90}, {0, 150, 400, 90}},
          {Of::Veil, {0, 120, 100, 30}, {0, 120, 100, 30}}}},
        {"a copy over the veil", held, into, false, {},
         {{Of::Veil, whole, whole}, {Of::SeeThroughTarget, {0, 0, 60, 40}, {300, 150, 60, 40}}}},
        {"come apart in many pieces", held, into, false, {},
         {{Of::SeeThroughTarget, {0, 0, 9, 9}, {30, 30, 9, 9}},
          {Of::SeeThroughTarget, {0, 0, 9, 9}, {60, 60, 9, 9}},
          {Of::SeeThroughTarget, {0, 0, 9, 9}, {90, 90, 9, 9}},
          {Of::SeeThroughTarget, {0, 0, 9, 9}, {120, 120, 9, 9}},
          {Of::SeeThroughTarget, {0, 0, 9, 9}, {150, 150, 9, 9}},
          {Of::SeeThroughTarget, {0, 0, 9, 9}, {180, 180, 9, 9}},
          {Of::Veil, whole, whole}}},
        {"nothing after it", held, into, false, {}, {}},
        {"held again in a piece of its own, then a veil", held, into, false, {},
         {{Of::Picture, {0, 20, 360, 190}, {20, 40, 360, 190}}, {Of::Veil, whole, whole}}},
        {"held again above and to the left, then a veil", {20, 20, 360, 200}, {40, 30, 360, 200}, false, {},
         {{Of::Picture, {0, 0, 360, 200}, {20, 10, 360, 200}}, {Of::Veil, whole, whole}}},
        {"held again elsewhere, a copy between", held, into, true, {0, 0, 390, 236},
         {{Of::SeeThroughTarget, {0, 0, 60, 40}, {50, 50, 60, 40}},
          {Of::Picture, {0, 0, 360, 190}, {30, 45, 360, 190}},
          {Of::Veil, {0, 0, 400, 120}, {0, 0, 400, 120}},
          {Of::Picture, {0, 0, 360, 200}, {20, 20, 360, 200}},
          {Of::Veil, whole, whole}}},
    };
    for (const Formats& formats : FormatPairs) {
        for (const SDL_TextureAccess access : {SDL_TEXTUREACCESS_STREAMING, SDL_TEXTUREACCESS_TARGET}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(formats.name) +
                             (access == SDL_TEXTUREACCESS_TARGET ? ", from a target, " : ", streaming, ") + c.name);
                struct Painted {
                    SDL_Surface* surface;
                    SDL_Renderer* renderer;
                    SDL_Texture* textures[4];
                };
                Painted screens[2];
                for (Painted& screen : screens) {
                    screen.surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 240, 32, formats.surface);
                    screen.renderer = SDL_CreateSoftwareRenderer(screen.surface);
                    // Slot by slot, these and the blend modes give the picture (opaque, streaming
                    // or target), the veil (blended, streaming), the see-through target (blended)
                    // and the opaque copy.
                    const SDL_TextureAccess accesses[] = {access, SDL_TEXTUREACCESS_STREAMING,
                                                          SDL_TEXTUREACCESS_TARGET, SDL_TEXTUREACCESS_STREAMING};
                    const SDL_BlendMode blends[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND,
                                                    SDL_BLENDMODE_NONE};
                    for (int t = 0; t < 4; ++t) {
                        screen.textures[t] = SDL_CreateTexture(screen.renderer, formats.texture, accesses[t], 400, 240);
                        // The seed depends on the slot alone: the four textures differ from each
                        // other, but each is the same on both screens.
                        FillTexels(screen.textures[t], static_cast<std::uint32_t>(t * 1000));
                        SDL_SetTextureBlendMode(screen.textures[t], blends[t]);
                    }
                    FillScreen(screen.surface);
                    SDL_RenderSetClipRect(screen.renderer, c.clipped ? &c.clip : nullptr);
                }
                const auto bytes = [](const Painted& screen) {
                    const auto* pixels = static_cast<const std::uint8_t*>(screen.surface->pixels);
                    return std::vector<std::uint8_t>(pixels,
                                                     pixels + static_cast<std::size_t>(screen.surface->pitch) * 240);
                };
                Painted& bySdl = screens[0];
                Painted& ours = screens[1];
                // SDL's side knows no holding: the picture is painted first, then each step over
                // it in order. That is the result the held copy must match.
                SDL_RenderCopy(bySdl.renderer, bySdl.textures[0], &c.from, &c.to);
                const auto texture = [](const Painted& screen, Of of) {
                    // Picture maps to slot 0 and the others to one past their enum value, so
                    // Opaque, value 2, gives slot 3.
                    return screen.textures[of == Of::Picture ? 0 : 1 + static_cast<int>(of)];
                };
                for (const Step& step : c.after) {
                    SDL_RenderCopy(bySdl.renderer, texture(bySdl, step.of), &step.from, &step.to);
                }
                SDL_RenderFlush(bySdl.renderer);
                // Taken before Hold, to compare with the surface right after it.
                const std::vector<std::uint8_t> before = bytes(ours);
                SdlScreenCopy copy(ours.renderer, ours.surface);
                EXPECT_EQ(copy.Hold(ours.textures[0], c.from, c.to), 0);
                // Nothing is painted until a copy lands on it or it is settled.
                EXPECT_TRUE(bytes(ours) == before);
                for (const Step& step : c.after) {
                    SDL_Texture* const from = texture(ours, step.of);
                    // The picture goes through Hold again while an earlier one may still be
                    // waiting; the other steps go through Copy, which has to bring what is held
                    // beneath them to the screen in the right order.
                    EXPECT_EQ(step.of == Of::Picture ? copy.Hold(from, step.from, step.to)
                                                     : copy.Copy(from, step.from, step.to),
                              0);
                }
                // Must come before the comparison, as part of the picture may still be unpainted.
                // In "nothing after it" no copy follows, so this call is what paints it.
                EXPECT_EQ(copy.Settle(), 0);
                // Painted at once: SDL's queue of `ours` is never flushed.
                EXPECT_TRUE(bytes(bySdl) == bytes(ours));
                // Painted frees nothing itself, so this is done by hand for each case: textures,
                // then the renderer that owns them, then the surface it draws into.
                for (Painted& screen : screens) {
                    for (SDL_Texture* texture : screen.textures) {
                        SDL_DestroyTexture(texture);
                    }
                    SDL_DestroyRenderer(screen.renderer);
                    SDL_FreeSurface(screen.surface);
                }
            }
        }
    }
}

// A window's software renderer draws onto the window's own surface, which the copy paints.
TEST(SdlScreenCopyTest, PaintsAWindowsOwnSurface) {
    SdlSession sdl(SdlSession::Video::On);
    SDL_Window* window = SDL_CreateWindow("copy", 0, 0, 64, 32, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // Made in the window's channel order, as the render device makes them.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 8, 8);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    void* texels = nullptr;
    int pitch = 0;
    SDL_LockTexture(texture, nullptr, &texels, &pitch);
    for (int y = 0; y < 8; ++y) {
        // Written row by row because a locked row may be longer than 8 * 4 bytes. The same value
        // in each byte makes the expected pixel independent of the channel order.
        std::memset(static_cast<std::uint8_t*>(texels) + y * pitch, 0x5A, 8 * 4);
    }
    SDL_UnlockTexture(texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Queued before the copy and not flushed by the test. If it reached the surface after the
    // copy, the pixel checked below would be black.
    SDL_RenderClear(renderer);
    // No surface is passed here, unlike in the other tests; the copy has to end up on the window's
    // own.
    SdlScreenCopy copy(renderer, nullptr);
    const SDL_Rect from{0, 0, 8, 8};
    const SDL_Rect to{10, 3, 8, 8};
    EXPECT_EQ(copy.Copy(texture, from, to), 0);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    // Row 5, column 12 at four bytes a pixel. The copy covers columns 10 to 17 and rows 3 to 10,
    // so this is texel 2, 2, well inside it.
    const auto* pixel = static_cast<const std::uint8_t*>(surface->pixels) + 5 * surface->pitch + 12 * 4;
    SCOPED_TRACE(SDL_GetPixelFormatName(surface->format->format));
    // Three bytes are checked; the fourth may be one that the window's format leaves unused.
    EXPECT_EQ(pixel[0], 0x5A);
    EXPECT_EQ(pixel[1], 0x5A);
    EXPECT_EQ(pixel[2], 0x5A);
    // The window's surface belongs to the window and is not freed here; it goes with
    // SDL_DestroyWindow.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace platform::test

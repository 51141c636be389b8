/*
 * Checks that pictures survive PNG files and that glyphs match what SDL_ttf draws. Each result is
 * held against one reached another way: a written picture is decoded again, a file written in
 * bands is compared byte for byte with the encoding made in one go, and glyphs are rendered a
 * second time by a face opened directly. Refusals are judged by return values, captured errors and
 * whether a file is left. The fixture keeps an SDL session for each test, since the direct SDL_ttf
 * calls here start nothing themselves.
 */
#include "tests/platform/backend/sdl/SdlBackendTestSupport.hpp"

#include "platform/backend/sdl/PngRowWriter.hpp"
#include "platform/backend/sdl/SdlGlyphSource.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "tests/support/ScratchPath.hpp"
#include "tests/support/image_compare.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

using test::SdlBackendTest;

TEST_F(SdlBackendTest, PngFilesRoundTripAndBadBytesAreRefused) {
    Image picture(3, 2, {10, 20, 30, 255});
    picture.SetPixel(2, 1, {200, 100, 0, 128});
    const Testing::ScratchPath scratch("regime_png_round_trip", ".png");
    const std::string path = scratch.String();
    ASSERT_TRUE(WritePng(picture, path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    const auto read = DecodePng(bytes);
    ASSERT_TRUE(read);
    // Equality is needed beside the pixel count below, which leaves alpha out: the corner's alpha
    // of 128 is only proved by the whole images matching.
    EXPECT_EQ(*read, picture);
    EXPECT_EQ(CountDifferentPixels(*read, picture, 0), 0);

    LogCapture log;
    const std::vector<std::uint8_t> junk{1, 2, 3, 4};
    EXPECT_FALSE(DecodePng(junk));
    // Half the file still begins as a valid PNG, so this refusal has to come from the missing
    // data, not from a wrong signature.
    EXPECT_FALSE(DecodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)));
    EXPECT_FALSE(WritePng(Image(), path));
    EXPECT_GE(log.Count(LogLevel::Error), 3u);
}

// Rows [top, top + rows) of the picture, as a screen read back in bands gives them.
Image RowsOf(const Image& picture, int top, int rows) {
    // Needs top + rows within the picture's height. Rows are packed at four bytes a pixel, so row
    // 7 of a picture 640 wide starts at byte 17920.
    Image band(picture.Width(), rows);
    const auto bytes = static_cast<std::ptrdiff_t>(picture.Width()) * 4;
    std::copy(picture.Data() + top * bytes, picture.Data() + (top + rows) * bytes, band.Data());
    return band;
}

// Binary mode and stream-buffer iterators give the bytes as stored. A file that cannot be opened
// gives an empty vector.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(SdlBackendTest, APngWrittenInBandsOfRowsIsTheFileOfTheWholePicture) {
    // Flat runs, gradients with alpha and noise take different row filters and several of
    // the file's data chunks.
    Image noise(640, 300);
    // A fixed seed repeats the same noise on each run. The product wraps at 32 bits, and the top
    // byte is the least regular one.
    std::uint32_t seed = 12345;
    for (int y = 0; y < noise.Height(); ++y) {
        for (int x = 0; x < noise.Width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const auto v = static_cast<std::uint8_t>(seed >> 24);
            // Rows 0 to 99 are flat, 100 to 199 opaque, and the rest take noise for alpha, which v
            // | 1 keeps above 0. x wraps at 256, so column 300 gets green 44.
            noise.SetPixel(x, y, y < 100 ? Color32{40, 90, 200, 255}
                                         : Color32{v, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                   static_cast<std::uint8_t>(y < 200 ? 255 : v | 1)});
        }
    }
    Image single(1, 1, {1, 2, 3, 4});
    Image small(3, 2, {10, 20, 30, 255});
    small.SetPixel(2, 1, {200, 100, 0, 128});
    const Testing::ScratchPath scratch("regime_png_in_bands", ".png");
    const std::string path = scratch.String();
    for (const Image* picture : {&noise, &single, &small}) {
        const std::vector<std::uint8_t> whole = EncodePngBytes(*picture);
        // Bands of 7 split 300 rows into 42 full ones and a last of 6; a band of 64 is cut to one
        // row for the smallest picture.
        for (const int bandRows : {1, 7, 64, picture->Height()}) {
            SCOPED_TRACE(std::to_string(picture->Width()) + " x " + std::to_string(picture->Height()) + " in bands of " +
                         std::to_string(bandRows));
            PngRowWriter writer(path, picture->Width(), picture->Height());
            for (int top = 0; top < picture->Height(); top += bandRows) {
                ASSERT_TRUE(writer.Write(RowsOf(*picture, top, std::min(bandRows, picture->Height() - top))));
            }
            ASSERT_TRUE(writer.Finish());
            EXPECT_TRUE(FileBytes(path) == whole);
        }
    }
}

TEST_F(SdlBackendTest, APngWrittenInBandsRefusesRowsThatDoNotFitAndLeavesNoFileBehind) {
    const Testing::ScratchPath scratch("regime_png_bands_refused", ".png");
    const std::string path = scratch.String();
    const Image rows(4, 3, {9, 9, 9, 255});
    LogCapture log;
    const auto refused = [&](const std::function<bool(PngRowWriter&)>& steps) {
        {
            // The inner scope ends the writer before the file is looked for, so what its
            // destructor does counts too. The declared picture is 4 by 5.
            PngRowWriter writer(path, 4, 5);
            EXPECT_FALSE(steps(writer));
            EXPECT_FALSE(writer.Finish());
        }
        EXPECT_FALSE(std::filesystem::exists(path));
    };
    // In turn: rows of 5 pixels for a width of 4, then 3 + 3 = 6 rows for a height of 5, then an
    // end after only 3 rows.
    refused([&](PngRowWriter& writer) { return writer.Write(Image(5, 3)); });
    refused([&](PngRowWriter& writer) { return writer.Write(rows) && writer.Write(rows); });
    refused([&](PngRowWriter& writer) { return writer.Write(rows) && writer.Finish(); });
    PngRowWriter nowhere((std::filesystem::temp_directory_path() / "regime_no_such_folder" / "a.png").string(), 4, 3);
    EXPECT_FALSE(nowhere.Write(rows));
    PngRowWriter empty(path, 0, 3);
    EXPECT_FALSE(empty.Finish());
    EXPECT_GE(log.Count(LogLevel::Error), 5u);
}

TEST_F(SdlBackendTest, ComparisonCountsPixelsBeyondTheTolerance) {
    Image a(4, 4, {100, 100, 100, 255});
    Image b = a;
    b.SetPixel(0, 0, {103, 100, 100, 255});  // squared distance 9
    b.SetPixel(1, 0, {110, 100, 100, 255});  // 100
    b.SetPixel(2, 0, {100, 100, 100, 0});    // alpha alone is not compared
    // The tolerance is inclusive: a distance of 9 passes and 100 does not. Pictures of different
    // sizes give -1, which no count can be.
    EXPECT_EQ(CountDifferentPixels(a, b, 9), 1);
    EXPECT_EQ(CountDifferentPixels(a, Image(2, 2), 0), -1);
}

// One face set to each size in turn draws, glyph for glyph, what SDL_ttf draws from a face
// opened at that size.
TEST_F(SdlBackendTest, AFaceSetToEachSizeDrawsWhatAFaceOpenedAtThatSizeDraws) {
    for (const char* path : {"Fonts/MyriadPro", "Fonts/Stavrel"}) {
        const std::string file = FontFileFor(path);
        ASSERT_FALSE(file.empty()) << path;
        SdlGlyphSource source(file);
        // Sizes go up and down, and 40 and 24 come back after others, so anything the source
        // leaves over from an earlier size would show.
        for (const int size : {40, 16, 24, 40, 7, 30, 24}) {
            TTF_Font* opened = TTF_OpenFont(file.c_str(), size);
            ASSERT_NE(opened, nullptr);
            TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
            const FaceMetrics metrics = source.Metrics(size);
            EXPECT_EQ(metrics.lineHeight, TTF_FontLineSkip(opened)) << path << " " << size;
            EXPECT_EQ(metrics.ascent, TTF_FontAscent(opened)) << path << " " << size;
            for (const char32_t character : {U'L', U'g', U'\u0416', U'.', U' '}) {
                SCOPED_TRACE(std::string(path) + " " + std::to_string(size) + " U+" +
                             std::to_string(static_cast<unsigned>(character)));
                const std::optional<GlyphBitmap> glyph = source.Render(character, size);
                ASSERT_TRUE(glyph);
                int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
                ASSERT_EQ(TTF_GlyphMetrics32(opened, character, &minX, &maxX, &minY, &maxY, &advance), 0);
                EXPECT_EQ((std::vector{glyph->minX, glyph->maxX, glyph->minY, glyph->maxY, glyph->advance}),
                          (std::vector{minX, maxX, minY, maxY, advance}));
                if (maxX <= minX || maxY <= minY) {
                    continue;
                }
                SDL_Surface* drawn = TTF_RenderGlyph32_Blended(opened, character, SDL_Color{255, 255, 255, 255});
                ASSERT_NE(drawn, nullptr);
                // RGBA32 fixes the byte order in memory, so alpha is byte 3 of each pixel whatever
                // format SDL_ttf returned.
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(drawn);
                ASSERT_NE(rgba, nullptr);
                // The glyph's box inside the drawn cell, as the source cuts it.
                const int left = minX + std::max(0, -minX);
                // The baseline lies ascent rows down the cell and maxY counts up from it: an
                // ascent of 30 and a maxY of 22 start the box at row 8. On the left, a minX of -2
                // gives column 0 and 3 gives column 3.
                const int top = TTF_FontAscent(opened) - maxY;
                int different = 0;
                for (int y = 0; y < glyph->image.Height(); ++y) {
                    for (int x = 0; x < glyph->image.Width(); ++x) {
                        const int sx = left + x;
                        const int sy = top + y;
                        const bool inside = sx >= 0 && sy >= 0 && sx < rgba->w && sy < rgba->h;
                        // The text is white, so its shape is in alpha alone. A texel beyond the
                        // drawn cell is taken as clear.
                        const std::uint8_t alpha =
                            inside ? static_cast<const std::uint8_t*>(rgba->pixels)[sy * rgba->pitch + sx * 4 + 3] : 0;
                        different += glyph->image.GetPixel(x, y).a != alpha;
                    }
                }
                SDL_FreeSurface(rgba);
                EXPECT_EQ(different, 0);
            }
            TTF_CloseFont(opened);
        }
    }
}

TEST_F(SdlBackendTest, GameFontsCoverCyrillic) {
    for (const char* path : {"Fonts/MyriadPro", "Fonts/Stavrel"}) {
        const std::string file = FontFileFor(path);
        ASSERT_FALSE(file.empty()) << path;
        SdlGlyphSource face(file);
        const auto glyph = face.Render(U'Ж', 24);
        ASSERT_TRUE(glyph) << path;
        EXPECT_GT(glyph->advance, 0);
        EXPECT_EQ(glyph->image.Width(), glyph->maxX - glyph->minX);
        EXPECT_GT(face.Metrics(24).lineHeight, face.Metrics(24).ascent);
    }
    EXPECT_TRUE(FontFileFor("Fonts/Unknown").empty());
    // The constructor itself must throw for a missing file, before any glyph is asked for.
    EXPECT_THROW(SdlGlyphSource("/nonexistent/font.ttf"), IOError);
}

}  // namespace
}  // namespace platform

/*
 * Checks how an atlas page in PNG form gets from its file into a texture. The size comes from the
 * header alone, so the atlas can be laid out before any pixel exists; the decoding follows on
 * another thread, into the texture's pixels or into memory a render device provides. The fixture
 * writes a small asset folder and registers a decoder that paints one colour and records its
 * thread, input and target, which the tests then inspect. Further tests unload the page and decode
 * it again, or let the decoder fail.
 */
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/image_codec.hpp"
#include "platform/sprites/sprite_assets.hpp"
#include "tests/platform/render/FakeRenderDevice.hpp"
#include "tests/platform/sprites/png_start.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(AtlasPageDecodeTest, APngsSizeIsReadFromItsHeaderAlone) {
    struct Case {
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    };
    // A PNG's signature takes 8 bytes, the first chunk's length and type another 8 and the width
    // 4, so 20 bytes end just before the height.
    const std::string truncated = PngStart(5, 7).substr(0, 20);
    std::string notPng = PngStart(5, 7);
    // Byte 1 is the 'P' of the PNG signature; the size after it is still intact, so only a check
    // of the signature can refuse this.
    notPng[1] = 'Q';
    // A size is given only when both sides can be used: a width of 0 is refused, and so is a
    // height of 0x80000000, which is 2^31 and one more than an int can hold.
    for (const Case& c : {Case{PngStart(5, 7, "rest of the file"), std::pair{5, 7}}, Case{PngStart(5, 7), std::pair{5, 7}},
                          Case{truncated, std::nullopt}, Case{notPng, std::nullopt}, Case{PngStart(0, 7), std::nullopt},
                          Case{PngStart(5, 0x80000000u), std::nullopt}, Case{"page", std::nullopt}}) {
        EXPECT_EQ(PngSize(Bytes(c.bytes)), c.size) << testing::PrintToString(c.bytes);
    }
}

// An asset folder with the atlas "Atlases/Test/Test" on a page whose header announces 6 x 4
// texels; the decoder fills what it is given with `colour`, on whatever thread calls it,
// and answers `answer` (or throws when told to).
class AtlasPageDecodeLoadTest : public ::testing::Test {
protected:
    enum class Answer { Decoded, Failed, Threw };

    // The process id in the folder's name keeps test processes that run at the same time from
    // sharing or deleting each other's files.
    AtlasPageDecodeLoadTest() : root(fs::temp_directory_path() / ("atlas_page_decode_" + std::to_string(::getpid()))) {
        fs::create_directories(root / "Atlases/Test");
        std::ofstream(root / "Atlases/Test/Test.json")
            << R"({"page": "Test.png", "sprites": [{"name": "Cell", "x": 1, "y": 1, "w": 4, "h": 2}]})";
        // Only the header is real; the decoder below never interprets the bytes after it, so any
        // text will do for them.
        std::ofstream(root / "Atlases/Test/Test.png", std::ios::binary) << PngStart(6, 4, "pixels");
        resources.SetAssetRoot(root.string());
        RegisterAtlasAssets(resources, [this](std::span<const std::uint8_t> bytes, PixelRegion into) {
            decodedOn = std::this_thread::get_id();
            decodedBytes.assign(bytes.begin(), bytes.end());
            decodedInto = into;
            // Counted after the thread, bytes and target are recorded but before any texel is
            // written. Whoever sees the count rise may read those records, yet has to wait by
            // other means for the pixels.
            ++decodes;
            const std::uint8_t texel[] = {colour.r, colour.g, colour.b, colour.a};
            for (int y = 0; y < into.height; ++y) {
                for (int x = 0; x < into.width; ++x) {
                    // The stride is the length in bytes of a row of the whole texture, not of the
                    // page. With 128 bytes a row, texel (5, 3) starts at 3 * 128 + 5 * 4 = 404.
                    std::copy_n(texel, 4, into.data + static_cast<std::size_t>(y) * into.stride + x * 4);
                }
            }
            // The answer is given after the fill, so a failed or throwing decode leaves its colour
            // behind for the loader to deal with.
            if (answer == Answer::Threw) {
                throw std::runtime_error("broken stream");
            }
            return answer == Answer::Decoded;
        });
    }
    ~AtlasPageDecodeLoadTest() override { fs::remove_all(root); }

    fs::path root;
    Resources resources;
    Color32 colour{10, 20, 30, 255};
    Answer answer = Answer::Decoded;
    std::thread::id decodedOn;
    PixelRegion decodedInto;
    std::vector<std::uint8_t> decodedBytes;
    // Atomic because the decoder raises it on another thread while a test polls it.
    std::atomic<int> decodes = 0;
};

// What the page of the test atlas holds where its decoder filled it with `colour`.
void ExpectPage(const Image& pixels, Color32 colour) {
    EXPECT_EQ(pixels.GetPixel(5, 3), colour);
    EXPECT_EQ(pixels.GetPixel(6, 3), Color32(0, 0, 0, 0)) << "right of the page";
    EXPECT_EQ(pixels.GetPixel(5, 4), Color32(0, 0, 0, 0)) << "the gap above the placeholder";
    EXPECT_EQ(pixels.GetPixel(0, 6), Color32(255, 0, 255, 255)) << "the placeholder's frame";
}

TEST_F(AtlasPageDecodeLoadTest, APngPageDecodesOffTheMainThreadStraightIntoItsTexturesPixels) {
    const auto atlas = resources.Load<SpriteCollection>("Atlases/Test/Test");
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(atlas->HasSprite("Cell"));
    const SpriteDefinition& cell = atlas->Definition(atlas->GetSpriteIdByName("Cell"));
    // The page, 2 texels of gap and the placeholder's 32-texel strip below it.
    EXPECT_EQ(atlas->Texture()->Width(), 32);
    EXPECT_EQ(atlas->Texture()->Height(), 4 + 2 + 32);
    // The cell starts at y = 1 in a texture 38 texels high and v runs upwards, hence 1 - 1/38.
    EXPECT_FLOAT_EQ(cell.uvMax.y, 1.0f - 1.0f / 38.0f) << "laid out on the announced size before any pixel";
    // Waits before asking for the pixels, because a request for them can itself decode on the
    // calling thread, as it does after an unload, and would hide a page that was not started
    // ahead.
    while (decodes == 0) {
        std::this_thread::yield();  // decoded without being asked: no device makes it
    }
    const Image& pixels = atlas->Texture()->Pixels();
    ExpectPage(pixels, colour);
    EXPECT_EQ(decodes, 1);
    EXPECT_NE(decodedOn, std::this_thread::get_id());
    // No copy between the decode and the texture: the rows were written where they are drawn from.
    EXPECT_EQ(decodedInto.data, pixels.Data());
    EXPECT_EQ(decodedInto.width, 6);
    EXPECT_EQ(decodedInto.height, 4);
    EXPECT_EQ(decodedInto.stride, 32u * 4u);
}

// A device that answers a page made ahead by decoding it, where it is told, into memory of its own.
class AheadDevice : public test::FakeRenderDevice {
public:
    AheadDevice() : FakeRenderDevice(8, 8) {}
    bool MakeAhead(const Texture& texture) override {
        // Sized before its address is handed out: for the 32 x 38 test texture that is 4864 bytes.
        // The vector must not be resized until the stored wait has returned, as the decode may
        // still be writing to it.
        memory.assign(static_cast<std::size_t>(texture.Width()) * texture.Height() * 4, 0);
        wait = texture.ReloadIntoElsewhere({memory.data(), texture.Width(), texture.Height(),
                                            static_cast<std::size_t>(texture.Width()) * 4});
        return true;
    }
    std::vector<std::uint8_t> memory;
    Texture::Wait wait;
};

TEST_F(AtlasPageDecodeLoadTest, APageLoadedWhileARenderSystemDrawsIsDecodedByItsDeviceOffTheMainThreadIntoItsMemory) {
    MemoryFileSystem files;
    EngineOptions options;
    options.dataDir = "/data";
    options.fileSystem = &files;
    Engine engine(options);
    AheadDevice device;
    // Has to exist before the atlas is loaded, since the device is expected to be asked during the
    // load.
    const RenderSystem system(engine, device);
    const auto atlas = resources.Load<SpriteCollection>("Atlases/Test/Test");
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(device.wait) << "asked as soon as it was loaded";
    while (decodes == 0) {
        std::this_thread::yield();  // decoded without being awaited
    }
    // The decode count rises before the texels are written, so only this wait makes the device's
    // memory ready to read.
    device.wait();
    EXPECT_EQ(decodes, 1);
    EXPECT_NE(decodedOn, std::this_thread::get_id());
    EXPECT_EQ(decodedInto.data, device.memory.data()) << "straight into the device's memory, no copy made";
    // The same 32 x 38 layout as the texture, so the device's bytes can be copied over whole and
    // checked like any other page.
    Image written(32, 38);
    std::copy(device.memory.begin(), device.memory.end(), written.Data());
    ExpectPage(written, colour);
    EXPECT_FALSE(atlas->Texture()->Unloaded());
    EXPECT_TRUE(atlas->Texture()->Released()) << "the device holds it, the texture keeps no copy";
}

TEST_F(AtlasPageDecodeLoadTest, AnUnloadedPageIsDecodedAgainFromItsFileOnTheThreadThatDrawsIt) {
    const auto atlas = resources.Load<SpriteCollection>("Atlases/Test/Test");
    ASSERT_NE(atlas, nullptr);
    const Texture& texture = *atlas->Texture();
    // A copy, not a reference, because the texture's own pixels are given up by the next two
    // calls.
    const Image first = texture.Pixels();
    texture.ReleaseUnlessReadable();
    ASSERT_TRUE(texture.Unload());
    EXPECT_EQ(texture.Pixels(), first) << "the page and its placeholder, as the first time";
    // One decode for the load and one for the pixels asked for after the unload.
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(decodedOn, std::this_thread::get_id());
}

// The page's file is read for each decode rather than its bytes held beside the page: one
// made again after an unload is decoded from the file as it stands then.
TEST_F(AtlasPageDecodeLoadTest, AnUnloadedPageIsDecodedFromItsFileAsItStandsThenNotFromBytesHeld) {
    const auto atlas = resources.Load<SpriteCollection>("Atlases/Test/Test");
    ASSERT_NE(atlas, nullptr);
    const Texture& texture = *atlas->Texture();
    // Completes the first decode, so the recorded bytes can be read and the file replaced without
    // a decode still running.
    texture.Pixels();
    const std::string first = PngStart(6, 4, "pixels");
    EXPECT_EQ(std::string(decodedBytes.begin(), decodedBytes.end()), first);
    // Announces 6 x 4 again, so the layout still holds and only the bytes after the header tell
    // the two files apart.
    const std::string rewritten = PngStart(6, 4, "other pixels");
    std::ofstream(root / "Atlases/Test/Test.png", std::ios::binary) << rewritten;
    texture.ReleaseUnlessReadable();
    ASSERT_TRUE(texture.Unload());
    texture.Pixels();
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(std::string(decodedBytes.begin(), decodedBytes.end()), rewritten);
}

TEST_F(AtlasPageDecodeLoadTest, APageThatDoesNotDecodeIsLoggedAndDrawnTransparentEvenWhereItWroteRows) {
    for (const Answer bad : {Answer::Failed, Answer::Threw}) {
        LogCapture log;
        // Set before the load, because the decode may start on another thread as soon as the atlas
        // is loaded.
        answer = bad;
        // The atlas of the round before went out of scope with its loop body. Dropping it here
        // makes the next load build and decode the page again with the new answer.
        resources.UnloadUnusedAssets();
        const auto atlas = resources.Load<SpriteCollection>("Atlases/Test/Test");
        ASSERT_NE(atlas, nullptr) << "the screens that use it still build";
        const Image& pixels = atlas->Texture()->Pixels();
        // This texel lies inside the page, where the decoder had already written its colour, so it
        // is clear only if the loader wiped the rows.
        EXPECT_EQ(pixels.GetPixel(1, 1), Color32(0, 0, 0, 0));
        EXPECT_EQ(pixels.GetPixel(0, 6), Color32(255, 0, 255, 255)) << "the placeholder still marks missing sprites";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "atlas 'Test'"));
    }
}

}  // namespace
}  // namespace platform

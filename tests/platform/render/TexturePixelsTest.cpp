/*
 * Tests how a texture stores its pixels and where it gets them from when they are not in memory. A
 * texture made from a function takes its picture on first need; ReleaseUnlessReadable then leaves
 * it released, and Unload takes it from released to unloaded. From there a read of Pixels brings
 * the pixels back into memory, while ReloadInto and ReloadIntoElsewhere write them to a device's
 * region and leave the texture released again. The tests follow these steps by counting calls and
 * queued jobs.
 */
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

TEST(TexturePixelsTest, Pixels32RunRowByRowFromTheBottom) {
    Texture texture(2, 2);
    // Texture rows count from the bottom and image rows from the top, so (0, 0) here is (0, 1) in
    // the two-row image below. In the flat list, (1, 1) is at 1 * 2 + 1 = 3.
    texture.SetPixel(0, 0, Color(1.0f, 0.0f, 0.0f, 1.0f));
    texture.SetPixel(1, 1, Color(0.0f, 0.0f, 1.0f, 1.0f));
    const std::vector<Color32> pixels = texture.GetPixels32();
    ASSERT_EQ(pixels.size(), 4u);
    EXPECT_EQ(pixels[0], Color32(255, 0, 0, 255));
    EXPECT_EQ(pixels[3], Color32(0, 0, 255, 255));
    EXPECT_EQ(texture.Pixels().GetPixel(0, 1), Color32(255, 0, 0, 255)) << "the image keeps rows from the top";

    const std::vector<Color32> replaced{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    texture.SetPixels32(replaced);
    EXPECT_EQ(texture.GetPixels32(), replaced);
    // One pixel for a 2x2 texture: a list of the wrong length is refused with an exception.
    EXPECT_THROW(texture.SetPixels32({{1, 2, 3, 4}}), ArgumentError);
}

TEST(TexturePixelsTest, OpaqueFormatDropsTheAlphaOfPixels32) {
    Texture texture(1, 1, TextureFormat::RGB24);
    texture.SetPixels32({{10, 20, 30, 40}});
    EXPECT_EQ(texture.GetPixels32().front(), Color32(10, 20, 30, 255));
}

TEST(TexturePixelsTest, APictureStillToComeIsTakenOnceWhenItsPixelsAreFirstRead) {
    int calls = 0;
    Texture texture(3, 2, [&calls] {
        ++calls;
        return Image(3, 2, Color32(1, 2, 3, 4));
    });
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_FALSE(texture.Readable()) << "made from a picture";
    EXPECT_EQ(calls, 0) << "its size needs no pixels";
    EXPECT_EQ(texture.GetPixel(2, 1), Color32(1, 2, 3, 4).ToColor());
    // A second read through another method uses the picture already taken, so the count stays at
    // 1.
    EXPECT_EQ(texture.Pixels().GetPixel(0, 0), Color32(1, 2, 3, 4));
    EXPECT_EQ(calls, 1);

    // Uploaded and released, it does not ask for the picture again.
    texture.ReleaseUnlessReadable();
    EXPECT_TRUE(texture.Released());
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(calls, 1);

    // Replaced before it was read, the picture is never asked for.
    Texture filled(2, 2, [&calls] {
        ++calls;
        return Image(2, 2);
    });
    // Fill sets all the pixels, so the old picture is not needed. Both textures share the counter,
    // which therefore still holds the 1 from the first.
    filled.Fill(Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(filled.Pixels().GetPixel(1, 1), Color32(255, 255, 255, 255));
    EXPECT_EQ(calls, 1);
}

// A device drops its copy of an atlas page no screen draws; the page is made again from its
// source when next read, as often as that happens, until something writes to its pixels.
TEST(TexturePixelsTest, AnUnloadedPictureIsMadeAgainByItsSourceUntilAWriteForgetsTheSource) {
    const Image page(3, 2, Color32(1, 2, 3, 4));
    int reloads = 0;
    // The functions given to the texture capture page and reloads by reference, so both must
    // outlive it. The counter goes up in the reload source alone, not in the function that
    // supplies the first picture.
    const auto reloadable = [&] {
        auto texture = std::make_unique<Texture>(3, 2, [&page] { return page; });
        texture->SetReloadSource([&](PixelRegion into) {
            ++reloads;
            for (int y = 0; y < into.height; ++y) {
                // Source rows are packed at 4 bytes a pixel, while the target steps by its own
                // stride: for the 4-wide device below, row 1 is read from byte 12 and written at
                // byte 16.
                std::copy_n(page.Data() + y * into.width * 4, into.width * 4, into.data + y * into.stride);
            }
        });
        return texture;
    };
    const std::unique_ptr<Texture> texture = reloadable();
    EXPECT_FALSE(texture->Unload()) << "not released: nothing to make again";
    // Reading Pixels puts the pixels back in memory, so each round has to release the texture
    // again before it can unload it.
    for (int round = 1; round <= 2; ++round) {
        texture->ReleaseUnlessReadable();
        ASSERT_TRUE(texture->Unload());
        EXPECT_TRUE(texture->Unloaded());
        EXPECT_FALSE(texture->Released());
        EXPECT_EQ(texture->Width(), 3) << "its size needs no pixels";
        EXPECT_EQ(reloads, round - 1);
        EXPECT_EQ(texture->Pixels(), page);
        EXPECT_EQ(reloads, round);
        EXPECT_FALSE(texture->Unloaded());
    }

    // Or straight into a device's memory (rows 16 bytes apart there), keeping no copy.
    Image device(4, 2);
    EXPECT_FALSE(texture->ReloadInto(CornerOf(device, 3, 2))) << "not unloaded";
    texture->ReleaseUnlessReadable();
    ASSERT_TRUE(texture->Unload());
    EXPECT_TRUE(texture->ReloadInto(CornerOf(device, 3, 2)));
    EXPECT_EQ(device.GetPixel(2, 1), Color32(1, 2, 3, 4));
    // Column 3 lies outside the 3-wide region, so it stays blank unless a row is written too far.
    EXPECT_EQ(device.GetPixel(3, 1), Color32(0, 0, 0, 0));
    EXPECT_TRUE(texture->Released());
    EXPECT_FALSE(texture->Unloaded());
    // Two rounds of reading plus this one reload; the refused ReloadInto ran nothing.
    EXPECT_EQ(reloads, 3);

    struct Write {
        const char* name;
        std::function<void(Texture&)> write;
    };
    // Each entry is a way of changing the pixels. Resize keeps the 3x2 size and still counts as a
    // write.
    const Write writes[] = {
        {"SetPixel", [](Texture& t) { t.SetPixel(0, 0, Color(1.0f, 1.0f, 1.0f, 1.0f)); }},
        {"Fill", [](Texture& t) { t.Fill(Color(1.0f, 1.0f, 1.0f, 1.0f)); }},
        {"Resize", [](Texture& t) { t.Resize(3, 2); }},
        {"SetPixels32", [](Texture& t) { t.SetPixels32(std::vector<Color32>(6)); }},
        {"MutablePixels", [](Texture& t) { t.MutablePixels().SetPixel(0, 0, Color32()); }},
    };
    for (const Write& w : writes) {
        const std::unique_ptr<Texture> written = reloadable();
        ASSERT_TRUE(written->Reloadable());
        w.write(*written);
        written->ReleaseUnlessReadable();
        EXPECT_FALSE(written->Reloadable()) << w.name;
        EXPECT_FALSE(written->Unload()) << w.name << ": the source no longer makes its pixels";
    }
}

// Where the texture was given somewhere else to run its source (the page-decode thread), a
// device taking an unloaded page back has it written there: nothing is written until the
// job runs, the wait runs what is left, and no memory copy is made. A texture with nowhere
// else, or not unloaded, starts nothing.
TEST(TexturePixelsTest, AnUnloadedPictureComesBackIntoTheDevicesMemoryWhereverItWasToldToRunItsSource) {
    const Image page(3, 2, Color32(1, 2, 3, 4));
    std::vector<std::function<void()>> queued;
    int waits = 0;
    // Queues the job instead of running it and returns a wait that runs it if nobody has yet. The
    // wait keeps an index, not a reference to the slot, because a later push_back may move the
    // vector's elements.
    const auto elsewhere = [&](std::function<void()> job) -> Texture::Wait {
        queued.push_back(std::move(job));
        const std::size_t index = queued.size() - 1;
        return [&queued, &waits, index] {
            ++waits;
            if (queued[index]) {
                // The slot is emptied as the job is taken out, so a job runs at most once however
                // often its wait is called.
                std::exchange(queued[index], nullptr)();
            }
        };
    };
    const auto copyPage = [&page](PixelRegion into) {
        for (int y = 0; y < into.height; ++y) {
            std::copy_n(page.Data() + y * into.width * 4, into.width * 4, into.data + y * into.stride);
        }
    };
    Texture texture(3, 2, [&page] { return page; });
    texture.SetReloadSource(copyPage, elsewhere);
    Image device(4, 2);
    EXPECT_EQ(texture.ReloadIntoElsewhere(CornerOf(device, 3, 2)), nullptr) << "not unloaded";
    texture.ReleaseUnlessReadable();
    ASSERT_TRUE(texture.Unload());
    const Texture::Wait wait = texture.ReloadIntoElsewhere(CornerOf(device, 3, 2));
    ASSERT_NE(wait, nullptr);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(device.GetPixel(2, 1), Color32(0, 0, 0, 0)) << "written only where the job runs";
    EXPECT_TRUE(texture.Released()) << "the device holds it: no memory copy";
    EXPECT_FALSE(texture.Unloaded());
    EXPECT_EQ(texture.ReloadIntoElsewhere(CornerOf(device, 3, 2)), nullptr) << "already coming back";
    wait();
    EXPECT_EQ(device.GetPixel(2, 1), Color32(1, 2, 3, 4));
    EXPECT_EQ(device.GetPixel(3, 1), Color32(0, 0, 0, 0));
    // Waiting again is allowed: the call is counted, but the slot is empty and no job runs.
    wait();
    EXPECT_EQ(waits, 2);

    // Unloaded again, it comes back the same way; a job run before the wait leaves the
    // wait nothing to do.
    device = Image(4, 2);
    // No release is needed first this time, since coming back into the device's memory left the
    // texture released. The device image was blanked above so that the pixel checked below can
    // only come from this second job.
    ASSERT_TRUE(texture.Unload());
    const Texture::Wait again = texture.ReloadIntoElsewhere(CornerOf(device, 3, 2));
    ASSERT_NE(again, nullptr);
    // Plays the part of the other thread: takes the job out of its slot and runs it before anyone
    // waits.
    std::exchange(queued.back(), nullptr)();
    EXPECT_EQ(device.GetPixel(0, 0), Color32(1, 2, 3, 4));
    again();

    Texture nowhere(3, 2, [&page] { return page; });
    nowhere.SetReloadSource(copyPage);
    nowhere.ReleaseUnlessReadable();
    ASSERT_TRUE(nowhere.Unload());
    EXPECT_EQ(nowhere.ReloadIntoElsewhere(CornerOf(device, 3, 2)), nullptr) << "nowhere else to run it";
    EXPECT_TRUE(nowhere.Unloaded()) << "left to be made when drawn";

    // One job for each of the two reloads that started; the calls that returned null queued
    // nothing.
    EXPECT_EQ(queued.size(), 2u);
}

TEST(TexturePixelsTest, APictureThatComesInAnotherSizeIsLoggedAndDrawnTransparent) {
    LogCapture log;
    // The function returns 2x2 where 4x4 was declared. The declared size wins and the 9s are
    // dropped, since code that asked for the size earlier has already been told 4x4.
    Texture texture(4, 4, [] { return Image(2, 2, Color32(9, 9, 9, 9)); });
    // Set before the first read, because that read logs the error and the message carries the
    // name.
    texture.SetName("Page");
    EXPECT_EQ(texture.Pixels().Width(), 4);
    EXPECT_EQ(texture.Pixels().GetPixel(0, 0), Color32(0, 0, 0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture 'Page'"));
}

}  // namespace
}  // namespace platform

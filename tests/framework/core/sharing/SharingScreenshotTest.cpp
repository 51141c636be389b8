/*
 * Shares a texture through Sharing and reads back the PNG and text files that result. The files
 * and the result are checked after a Step, while a texture that cannot be encoded is logged during
 * the call itself.
 */
#include "framework/core/sharing/Sharing.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/render/Texture.hpp"
#include "tests/framework/core/native/NativeServicesFixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ostra::testing {
namespace {

class SharingScreenshotTest : public NativeServicesFixture {};

TEST_F(SharingScreenshotTest, ASharedScreenshotLandsAsAPngOfTheSamePixelsWithItsText) {
    const platform::SdlSession sdl;
    StartFramework();
    // Unequal sides and pixels set at different places would reveal swapped axes or a flipped
    // image, and the partly transparent pixel checks that alpha survives.
    platform::Texture screenshot(3, 2);
    screenshot.SetPixel(0, 0, platform::Color(1, 0, 0, 1));
    screenshot.SetPixel(2, 1, platform::Color(0, 0.5f, 1, 1));
    screenshot.SetPixel(1, 1, platform::Color(1, 1, 1, 0.25f));

    std::vector<SharingResult> results;
    Sharing::ShowDialog("Turn 12\nhttps://example.org", &screenshot, ShareDialogOptions::None,
                        [&](SharingResult result) { results.push_back(result); });
    // The callback must not run inside ShowDialog; the result arrives with the next Step.
    EXPECT_TRUE(results.empty());
    Step();
    EXPECT_EQ(results, std::vector<SharingResult>{SharingResult::Ok});

    const std::vector<std::uint8_t> png = fileSystem.ReadAll("/data/regime/Shared/share-1.png");
    const std::optional<platform::Image> decoded = platform::DecodePng(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, screenshot.Pixels());
    const std::vector<std::uint8_t> text = fileSystem.ReadAll("/data/regime/Shared/share-1.txt");
    EXPECT_EQ(std::string(text.begin(), text.end()), "Turn 12\nhttps://example.org");

    // The next share takes the next free name.
    Sharing::ShowDialog("again", &screenshot, ShareDialogOptions::None, nullptr);
    Step();
    EXPECT_TRUE(fileSystem.Exists("/data/regime/Shared/share-2.png"));
}

TEST_F(SharingScreenshotTest, AnEmptyTextureCannotBeEncodedAndIsLogged) {
    const platform::SdlSession sdl;
    StartFramework();
    const platform::Texture empty(0, 0);
    platform::LogCapture log;
    Sharing::ShowDialog("", &empty, ShareDialogOptions::None, nullptr);
    // No Step is needed: encoding fails within ShowDialog, the error ends up in the log, and no
    // call is recorded afterwards.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "PNG: cannot encode"));
    EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
}  // namespace Ostra::testing

/*
 * Opens links through a record kept on an in-memory file system and reads back the file they
 * leave.
 */
#include "app/LinkRecord.hpp"

#include "platform/io/MemoryFileSystem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

std::string Text(platform::MemoryFileSystem& files, const std::string& path) {
    const std::vector<std::uint8_t> bytes = files.ReadAll(path);
    return {bytes.begin(), bytes.end()};
}

TEST(LinkRecordTest, EveryOpenedLinkIsAppendedAsALineInTheDataFolder) {
    platform::MemoryFileSystem files;
    files.CreateDirectory("/data");
    const LinkRecord links(files, "/data");
    links.Open("https://regime.example.org/privacy");
    links.Open("https://regime.example.org/terms");
    // The exact match pins the order, the newline after the last link, and that the second Open
    // keeps what the first wrote.
    EXPECT_EQ(Text(files, "/data/Links.txt"), "https://regime.example.org/privacy\nhttps://regime.example.org/terms\n");
}

}  // namespace
}  // namespace app

/*
 * Checks a string key-value store that is kept as a text file, with an in-memory file system in
 * place of the disk. Values set on Preferences reach the file through Save, and constructing a
 * second Preferences on the same file system and path reads them back. WriteText and ReadText go
 * round the store, so a test can plant file content or inspect the exact bytes saved.
 */
#include "platform/engine/Preferences.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/MemoryFileSystem.hpp"

#include <gtest/gtest.h>

#include <string>

namespace platform::test {
namespace {

constexpr const char* Path = "/data/preferences.txt";

void WriteText(MemoryFileSystem& files, const std::string& text) {
    files.WriteAll(Path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string ReadText(MemoryFileSystem& files) {
    const std::vector<std::uint8_t> bytes = files.ReadAll(Path);
    return {bytes.begin(), bytes.end()};
}

TEST(PreferencesTest, ValuesSurviveASaveAndReloadWithAwkwardCharacters) {
    MemoryFileSystem files;
    {
        Preferences preferences(files, Path);
        EXPECT_FALSE(preferences.HasKey("consent"));
        EXPECT_EQ(preferences.GetString("consent"), "");
        preferences.SetString("consent", "1");
        // The key holds the separator and the escape character, and the value holds both
        // line-break characters and ends in a backslash. Written raw, these would split the entry
        // or swallow its line end.
        preferences.SetString("a=b\\c", "line one\nline two\r=end\\");
        preferences.SetString("empty", "");
        preferences.SetString("gone", "x");
        preferences.DeleteKey("gone");
        EXPECT_TRUE(preferences.Save());
    }
    Preferences reloaded(files, Path);
    EXPECT_EQ(reloaded.GetString("consent"), "1");
    EXPECT_EQ(reloaded.GetString("a=b\\c"), "line one\nline two\r=end\\");
    EXPECT_TRUE(reloaded.HasKey("empty"));
    EXPECT_FALSE(reloaded.HasKey("gone"));
    EXPECT_EQ(reloaded.GetString("gone", "default"), "default");
}

TEST(PreferencesTest, AFailedSaveKeepsTheOldFileAndTheValuesForTheNextAttempt) {
    MemoryFileSystem files;
    Preferences preferences(files, Path);
    preferences.SetString("music", "on");
    ASSERT_TRUE(preferences.Save());

    preferences.SetString("music", "off");
    // The failure hits a single Replace: the second Save below succeeds without any reset. The
    // change to "off" must therefore still count as unsaved after the failed attempt.
    files.FailOn(FileOp::Replace);
    LogCapture capture;
    EXPECT_FALSE(preferences.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Preferences"));
    EXPECT_EQ(ReadText(files), "music=on\n");
    EXPECT_EQ(preferences.GetString("music"), "off");

    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(ReadText(files), "music=off\n");
}

TEST(PreferencesTest, UnreadableLinesAreSkippedAndLogged) {
    MemoryFileSystem files;
    // Two lines are faulty: one lacks "=", the other ends in a lone backslash that escapes
    // nothing. The blank line adds no warning, and the last entry is read although no newline
    // follows it.
    WriteText(files, "good=1\nno separator\ndangling=\\\n\nalso=2");
    LogCapture capture;
    Preferences preferences(files, Path);
    EXPECT_EQ(preferences.GetString("good"), "1");
    EXPECT_EQ(preferences.GetString("also"), "2");
    EXPECT_FALSE(preferences.HasKey("dangling"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

TEST(PreferencesTest, SavingUnchangedValuesWritesNothing) {
    MemoryFileSystem files;
    WriteText(files, "k=v\n");
    Preferences preferences(files, Path);
    // WriteText has already used WriteAll, so the count is compared with this baseline and not
    // with zero.
    const int writes = files.Calls(FileOp::WriteAll);
    preferences.SetString("k", "v");
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(files.Calls(FileOp::WriteAll), writes);
}

}  // namespace
}  // namespace platform::test

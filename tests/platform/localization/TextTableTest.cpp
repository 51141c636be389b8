/*
 * Checks the tab-separated text table: how a header names the languages, how rows become texts,
 * and what is logged when input is bad. Files are added from inline strings or loaded from a
 * folder into one table, where later definitions replace earlier ones. A bad header rejects its
 * whole file, while a bad row costs at most that row. A LogCapture beside the table shows both
 * that problems are reported and that good input stays silent.
 */
#include "platform/localization/TextTable.hpp"

#include "platform/io/Log.hpp"

#include <gtest/gtest.h>

#include <string>

using platform::LogCapture;
using platform::LogLevel;
using platform::TextTable;

// The input mixes in a byte order mark, both line endings, a blank line and a row shorter than the
// header; none of these is an error.
TEST(TextTableTest, ReadsColumnsByLanguageAndUnescapesTexts) {
    TextTable table;
    LogCapture log;
    ASSERT_TRUE(
        table.AddFile("\xEF\xBB\xBFKey\ten\tru\r\n"
                      "Game.Loading\tLoading...\tЗагрузка...\r\n"
                      "Two.Lines\tfirst\\nsecond\\tTab \\\\n\r\n"
                      "\r\n"
                      "Only.English\tHello\n"
                      "Empty.Text\t\t\n",
                      "core.tsv"));
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "ru"}));
    EXPECT_TRUE(table.Supports("ru"));
    EXPECT_FALSE(table.Supports("Key"));
    EXPECT_EQ(table.Find("Game.Loading", "ru"), "Загрузка...");
    // The file holds the two characters \n and \t, which become a newline and a tab. The doubled
    // backslash becomes one backslash, so the n after it stays a letter.
    EXPECT_EQ(table.Find("Two.Lines", "en"), "first\nsecond\tTab \\n");
    EXPECT_EQ(table.Find("Only.English", "en"), "Hello");
    // A missing cell, an empty cell, an unknown language and an unknown key all read as an empty
    // text, so Find alone cannot tell them apart.
    EXPECT_EQ(table.Find("Only.English", "ru"), "");
    EXPECT_EQ(table.Find("Empty.Text", "en"), "");
    EXPECT_EQ(table.Find("Game.Loading", "de"), "");
    EXPECT_EQ(table.Find("No.Such.Key", "en"), "");
    // The blank line adds no key, but Empty.Text counts although its texts are empty.
    EXPECT_EQ(table.KeyCount(), 4u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(TextTableTest, UnusableHeaderSkipsTheWholeFile) {
    const char* const headers[] = {
        "",                        // empty file
        "Name\ten\nA\tx\n",        // first cell is not "Key"
        "Key\nA\n",                // no language column
        "Key\ten\t\nA\tx\ty\n",    // empty language code
        "Key\ten\ten\nA\tx\ty\n",  // repeated language code
        "Key\t\xC3\x28\nA\tx\n",   // header is not UTF-8
    };
    for (const char* content : headers) {
        SCOPED_TRACE(content);
        TextTable table;
        LogCapture log;
        // The refusal happens before anything is stored: neither a key nor a language of the file
        // remains.
        EXPECT_FALSE(table.AddFile(content, "bad.tsv"));
        EXPECT_EQ(table.KeyCount(), 0u);
        EXPECT_TRUE(table.Languages().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.tsv"));
    }
}

TEST(TextTableTest, BadRowsAreLoggedAndTheRestIsKept) {
    TextTable table;
    LogCapture log;
    ASSERT_TRUE(
        table.AddFile("Key\ten\n"
                      "Broken\t\xFF\xFE\n"
                      "\tno key\n"
                      "Extra\tx\ty\n"
                      "Escape\ta\\qb\\\n"
                      "Good\tyes\n",
                      "rows.tsv"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "rows.tsv:2"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "rows.tsv:3"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "rows.tsv:4"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "rows.tsv:5"));
    EXPECT_EQ(table.Find("Broken", "en"), "");
    // The surplus cell is dropped and the row is kept.
    EXPECT_EQ(table.Find("Extra", "en"), "x");
    // The unknown escape \q and the backslash at the end of the cell stay as written.
    EXPECT_EQ(table.Find("Escape", "en"), "a\\qb\\");
    EXPECT_EQ(table.Find("Good", "en"), "yes");
    // Extra, Escape and Good remain; the row that is not UTF-8 and the row without a key are left
    // out.
    EXPECT_EQ(table.KeyCount(), 3u);
}

TEST(TextTableTest, FilesAddUpAndAKeyDefinedAgainIsReplacedWhole) {
    TextTable table;
    LogCapture log;
    ASSERT_TRUE(table.AddFile("Key\ten\tru\nA\ta-en\ta-ru\nB\tb-en\tb-ru\n", "1.tsv"));
    ASSERT_TRUE(table.AddFile("Key\tde\ten\nA\ta-de\ta-en2\nC\tc-de\tc-en\n", "2.tsv"));
    // New languages go behind the known ones in order of first appearance, whatever their column
    // in the second file: de is first there but comes last here.
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "ru", "de"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "2.tsv:2: key \"A\" defined again"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(table.Find("A", "en"), "a-en2");
    EXPECT_EQ(table.Find("A", "de"), "a-de");
    // The second file has no ru column, and the old Russian text of A does not survive the
    // replacement. B, which was not defined again, keeps its own.
    EXPECT_EQ(table.Find("A", "ru"), "");
    EXPECT_EQ(table.Find("B", "ru"), "b-ru");
    EXPECT_EQ(table.Find("B", "de"), "");
    EXPECT_EQ(table.Find("C", "en"), "c-en");
}

TEST(TextTableTest, FolderIsTheUnionOfItsTextFilesInNameOrder) {
    TextTable table;
    // This row is there to be lost: loading a folder replaces the contents of the table instead of
    // adding to them.
    table.AddFile("Key\ten\nStale\tgone\n", "old.tsv");
    // The capture starts only now, so the count below covers the folder load alone.
    LogCapture log;
    ASSERT_TRUE(table.LoadFolder(REGIME_TEST_TEXTS_DIR));
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "ru", "de"}));
    EXPECT_EQ(table.Find("Menu.Play", "en"), "Play");
    EXPECT_EQ(table.Find("Menu.Quit", "en"), "Exit");
    EXPECT_EQ(table.Find("Menu.Quit", "de"), "Beenden");
    EXPECT_EQ(table.Find("Stale", "en"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "20_override.tsv:2"));
    // The redefinition in the override file is the only thing logged.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(TextTableTest, MissingFolderIsAnErrorAndLeavesTheTableEmpty) {
    TextTable table;
    table.AddFile("Key\ten\nA\ta\n", "a.tsv");
    LogCapture log;
    EXPECT_FALSE(table.LoadFolder(std::string(REGIME_TEST_TEXTS_DIR) + "/no-such-folder"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-folder"));
    // The old contents are gone even though the load failed, so a caller cannot fall back on them.
    EXPECT_EQ(table.KeyCount(), 0u);
}

// The texts the game ships load without a single warning.
TEST(TextTableTest, ShippedTextsLoadCleanly) {
    TextTable table;
    LogCapture log;
    ASSERT_TRUE(table.LoadFolder(REGIME_BUILT_LOCALIZATION_DIR));
    // Each logged message becomes a failure of its own, so one run shows all the problems in the
    // texts.
    for (const auto& entry : log.Entries()) {
        ADD_FAILURE() << entry.message;
    }
    EXPECT_TRUE(table.Supports("en"));
}

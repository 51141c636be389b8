/*
 * Checks how the package picks its current language, looks up texts and reports missing keys.
 * Small tables built from inline text are installed with SetTable, while the folder test goes
 * through the shared instance and resets it afterwards.
 */
#include "platform/localization/Localization.hpp"

#include "platform/io/Log.hpp"

#include <gtest/gtest.h>

using platform::Localization;
using platform::TextTable;

namespace {

TextTable TableOf(const char* content) {
    TextTable table;
    table.AddFile(content, "test.tsv");
    return table;
}

}  // namespace

TEST(LocalizationTest, CurrentLanguageIsOneOfTheTablesColumns) {
    Localization package;
    // With no table the language is "en", and a switch to another one is refused.
    EXPECT_EQ(package.CurrentLanguage(), "en");
    EXPECT_FALSE(package.SetCurrentLanguage("ru"));

    package.SetTable(TableOf("Key\tru\ten\nHello\tПривет\tHello\n"));
    // English stays current although ru is the first column: the order matters only when the
    // fallback needs it.
    EXPECT_EQ(package.CurrentLanguage(), "en");
    EXPECT_EQ(package.GetText("Hello"), "Hello");
    EXPECT_TRUE(package.SetCurrentLanguage("ru"));
    EXPECT_EQ(package.GetText("Hello"), "Привет");
    // A refused switch leaves the current language as it was.
    EXPECT_FALSE(package.SetCurrentLanguage("fr"));
    EXPECT_EQ(package.CurrentLanguage(), "ru");

    // A table without the current language falls back to English, else to its first column.
    package.SetTable(TableOf("Key\tde\ten\nHello\tHallo\tHi\n"));
    EXPECT_EQ(package.CurrentLanguage(), "en");
    package.SetTable(TableOf("Key\tde\nHello\tHallo\n"));
    EXPECT_EQ(package.CurrentLanguage(), "de");
    EXPECT_EQ(package.SupportedLanguages(), (std::vector<std::string>{"de"}));
}

TEST(LocalizationTest, LoadsAFolderAndResetGivesAnEmptyPackage) {
    ASSERT_TRUE(Localization::Instance().LoadFolder(REGIME_TEST_TEXTS_DIR));
    EXPECT_EQ(Localization::Instance().GetText("Menu.Play"), "Play");
    // The reset comes after the load because the instance is shared by the whole process: without
    // it, the loaded texts would remain for later tests.
    Localization::ResetInstance();
    EXPECT_EQ(Localization::Instance().GetText("Menu.Play"), "");
    EXPECT_TRUE(Localization::Instance().SupportedLanguages().empty());
}

TEST(LocalizationTest, AMissingKeyIsReportedOncePerTable) {
    using platform::LogCapture;
    using platform::LogLevel;
    Localization package;
    const LogCapture capture;
    package.ReportMissing("Menu.Play");
    EXPECT_TRUE(capture.Entries().empty()) << "without texts loaded every key is missing: nothing to say";

    package.SetTable(TableOf("Key\ten\nMenu.Play\tPlay\nMenu.Blank\t\n"));
    // Only Menu.Quit is reported, and once. Menu.Play has a text, Menu.Blank exists with an empty
    // one, and the empty key is ignored.
    for (const char* key : {"Menu.Quit", "Menu.Quit", "Menu.Play", "Menu.Blank", ""}) {
        package.ReportMissing(key);
    }
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Missing asset: no text for the key \"Menu.Quit\""));

    package.SetTable(TableOf("Key\ten\nMenu.Play\tPlay\n"));
    package.ReportMissing("Menu.Quit");
    // Installing a table forgets which keys were reported, so Menu.Quit is logged again.
    EXPECT_EQ(capture.Entries().size(), 2u) << "new texts, a new report";
}

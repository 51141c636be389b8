#include "platform/localization/Localization.hpp"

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
    EXPECT_EQ(package.CurrentLanguage(), "en");
    EXPECT_FALSE(package.SetCurrentLanguage("ru"));

    package.SetTable(TableOf("Key\tru\ten\nHello\tПривет\tHello\n"));
    EXPECT_EQ(package.CurrentLanguage(), "en");
    EXPECT_EQ(package.GetText("Hello"), "Hello");
    EXPECT_TRUE(package.SetCurrentLanguage("ru"));
    EXPECT_EQ(package.GetText("Hello"), "Привет");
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
    Localization::ResetInstance();
    EXPECT_EQ(Localization::Instance().GetText("Menu.Play"), "");
    EXPECT_TRUE(Localization::Instance().SupportedLanguages().empty());
}

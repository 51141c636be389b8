#pragma once

#include "platform/localization/TextTable.hpp"

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The localisation package: the supported languages (the columns of the text table), the
// current language, and the texts by key in that language. One instance serves the program;
// tests replace its table or reset it.
class Localization {
public:
    // The language chosen while none is set explicitly, when the table supports it.
    static constexpr std::string_view kDefaultLanguage = "en";

    static Localization& Instance();
    // Drops the instance; the next Instance() is a fresh package with an empty table.
    static void ResetInstance();

    // Replaces the table with the text files of the folder; false when the folder cannot be read.
    bool LoadFolder(const std::filesystem::path& folder);
    void SetTable(TextTable table);
    const TextTable& Table() const { return _table; }

    const std::vector<std::string>& SupportedLanguages() const { return _table.Languages(); }
    const std::string& CurrentLanguage() const { return _currentLanguage; }
    // False, and the current language unchanged, when the table has no such column.
    bool SetCurrentLanguage(std::string_view language);

    // The key's text in the current language; empty when there is none.
    std::string_view GetText(std::string_view key) const { return _table.Find(key, _currentLanguage); }
    // Logs a key a screen asked for and the table lacks (a key whose text is empty on
    // purpose is not reported), once per key and table.
    void ReportMissing(std::string_view key);

private:
    // Keeps the current language when the table supports it, else falls back to the default
    // language, else to the table's first language.
    void ChooseSupportedLanguage();

    TextTable _table;
    std::string _currentLanguage{kDefaultLanguage};
    // Texts are looked up from worker threads too (the petition draw).
    std::mutex _reportedMutex;
    std::set<std::string, std::less<>> _reported;
};

}  // namespace platform

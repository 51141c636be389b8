/*
 * Keeps one text table and one current language behind an instance made on first use. A new table,
 * loaded or set, goes through SetTable, which moves the language to one the table supports and
 * forgets which missing keys were logged. The mutex covers only that set of reported keys, not the
 * table or the language.
 */
#include "platform/localization/Localization.hpp"

#include "platform/io/Log.hpp"

#include <utility>

namespace platform {

namespace {

std::unique_ptr<Localization>& Slot() {
    static std::unique_ptr<Localization> instance;
    return instance;
}

}  // namespace

Localization& Localization::Instance() {
    auto& instance = Slot();
    if (!instance) {
        instance = std::make_unique<Localization>();
    }
    return *instance;
}

void Localization::ResetInstance() {
    Slot().reset();
}

bool Localization::LoadFolder(const std::filesystem::path& folder) {
    TextTable table;
    const bool read = table.LoadFolder(folder);
    // Runs after a failed read too: the table is then empty, so the old texts are gone either way.
    SetTable(std::move(table));
    return read;
}

void Localization::SetTable(TextTable table) {
    _table = std::move(table);
    ChooseSupportedLanguage();
    const std::lock_guard lock(_reportedMutex);
    _reported.clear();
}

void Localization::ReportMissing(std::string_view key) {
    // Without any text loaded every key is missing; the failed load has said so already.
    if (key.empty() || _table.KeyCount() == 0 || _table.Contains(key)) {
        return;
    }
    {
        const std::lock_guard lock(_reportedMutex);
        // Testing and inserting in one step under the lock keeps two threads from both logging the
        // same key.
        if (!_reported.emplace(key).second) {
            return;
        }
    }
    Log::MissingAsset("no text for the key \"" + std::string(key) + "\"");
}

bool Localization::SetCurrentLanguage(std::string_view language) {
    if (!_table.Supports(language)) {
        return false;
    }
    _currentLanguage = language;
    return true;
}

void Localization::ChooseSupportedLanguage() {
    // With columns de and fr, a current language of en becomes de; a table without languages
    // leaves it at en.
    if (_table.Supports(_currentLanguage) || _table.Languages().empty()) {
        return;
    }
    _currentLanguage =
        _table.Supports(kDefaultLanguage) ? std::string(kDefaultLanguage) : _table.Languages().front();
}

}  // namespace platform

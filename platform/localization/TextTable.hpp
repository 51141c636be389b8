#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The texts of the game by dotted key and language code, read from the text files of the
// localisation folder. Each file is UTF-8, tab-separated: a header row "Key" followed by
// language codes, then one row per key. Texts may hold the escapes \n, \t and \\. The table
// is the union of every "*.tsv" file of the folder, read in name order; a key defined twice
// is logged as a warning and the later row replaces the earlier one whole.
//
// Bad input never throws: an unusable file or row is logged and skipped.
class TextTable {
public:
    // Reads the folder's files; false, with an error logged, when the folder cannot be listed.
    // Files with problems are skipped or partly read and logged; they do not make it false.
    bool LoadFolder(const std::filesystem::path& folder);

    // Adds the rows of one file's content; `source` names the file in log lines. False when
    // the file cannot be used at all (no valid header), in which case nothing is added.
    bool AddFile(std::string_view content, std::string_view source);

    // The language codes in the order they first appeared in a header.
    const std::vector<std::string>& Languages() const { return _languages; }
    bool Supports(std::string_view language) const;

    // The key's text in the language; empty when the key, its column or its cell is missing.
    // The view stays valid until the table changes.
    std::string_view Find(std::string_view key, std::string_view language) const;

    bool Contains(std::string_view key) const { return _texts.find(key) != _texts.end(); }
    std::size_t KeyCount() const { return _texts.size(); }
    void Clear();

private:
    // Index into _languages; the column is appended when it is new.
    std::size_t LanguageIndex(std::string_view language);

    std::vector<std::string> _languages;
    // Per key, the texts indexed like _languages; a row may be shorter than _languages when
    // its file had fewer columns, and the missing cells read as empty.
    std::map<std::string, std::vector<std::string>, std::less<>> _texts;
};

}  // namespace platform

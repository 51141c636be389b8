/*
 * Builds the table from tab-separated files and answers lookups by key and language. LoadFolder
 * clears the table, sorts the folder's files by name and hands the content of each to AddFile,
 * which checks lines and cells and stores the unescaped texts. The files share one language list:
 * header codes become indexes into it, and it only grows until Clear, so rows stored earlier keep
 * their meaning. Lookups must therefore allow for rows shorter than the list.
 */
#include "platform/localization/TextTable.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/utf8.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The cells are views into the line and must not outlive its buffer. There is at least one cell
// even for an empty line, so callers may use front(); two tabs in a row give an empty cell between
// them.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::string Where(std::string_view source, std::size_t lineNumber) {
    return "Localization: " + std::string(source) + ":" + std::to_string(lineNumber) + ": ";
}

// An unknown escape, or a backslash at the end of the cell, is kept as written.
std::string Unescape(std::string_view cell, std::string_view source, std::size_t lineNumber) {
    std::string text;
    text.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            text += cell[i];
            continue;
        }
        // A backslash that ends the cell gets '\0' here, which matches no escape and lands in the
        // default case.
        const char next = i + 1 < cell.size() ? cell[i + 1] : '\0';
        switch (next) {
            case 'n':
                text += '\n';
                ++i;
                break;
            case 't':
                text += '\t';
                ++i;
                break;
            case '\\':
                text += '\\';
                ++i;
                break;
            default:
                Log::Warning(Where(source, lineNumber) + "unknown escape kept as written");
                // Only the backslash is added and i stays put, so the loop copies the following
                // character itself: \q comes out as \q.
                text += '\\';
                break;
        }
    }
    return text;
}

}  // namespace

bool TextTable::LoadFolder(const std::filesystem::path& folder) {
    Clear();
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    std::vector<std::filesystem::path> files;
    // The error_code overloads report a failed listing without throwing; the error ends the loop
    // and is handled below, before any file is read.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        if (it->path().extension() == ".tsv" && it->is_regular_file(typeError)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        Log::Error("Localization: cannot read the folder \"" + folder.string() + "\": " + error.message());
        return false;
    }
    // Directory order is unspecified, while the order of the languages and the winner among
    // repeated keys both depend on the order of the files.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    if (files.empty()) {
        Log::Warning("Localization: no text files in \"" + folder.string() + "\"");
    }
    for (const auto& file : files) {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream content;
        content << stream.rdbuf();
        // An empty file sets the fail bit on content, not on stream, so it passes this test and
        // AddFile reports it.
        if (!stream) {
            Log::Error("Localization: cannot read \"" + file.string() + "\"");
            continue;
        }
        AddFile(content.str(), file.filename().string());
    }
    return true;
}

bool TextTable::AddFile(std::string_view content, std::string_view source) {
    // Left in place, the mark would become part of the first cell and the header would not match
    // "Key".
    if (content.starts_with(kBom)) {
        content.remove_prefix(kBom.size());
    }
    std::size_t lineNumber = 0;
    std::vector<std::size_t> columns;  // language index of each text column of this file
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) {
            end = content.size();
        }
        std::string_view line = content.substr(start, end - start);
        // When the last line has no line feed, this puts start past the end and stops the loop; a
        // final line feed adds no extra empty line.
        start = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (!IsValidUtf8(line)) {
            Log::Error(Where(source, lineNumber) + (lineNumber == 1
                                                        ? "header is not valid UTF-8, file skipped"
                                                        : "not valid UTF-8, row skipped"));
            if (lineNumber == 1) {
                return false;
            }
            continue;
        }
        const auto cells = SplitCells(line);
        if (lineNumber == 1) {
            if (cells.front() != "Key" || cells.size() < 2) {
                Log::Error(Where(source, 1) +
                           "the header must be \"Key\" followed by language codes, file skipped");
                return false;
            }
            for (std::size_t i = 1; i < cells.size(); ++i) {
                // The search covers only the codes before this one: for Key, en, de, en it finds
                // en at index 1 when i is 3, and the header is refused.
                if (cells[i].empty() ||
                    std::find(cells.begin() + 1, cells.begin() + i, cells[i]) != cells.begin() + i) {
                    Log::Error(Where(source, 1) + "empty or repeated language code, file skipped");
                    return false;
                }
            }
            // Languages are registered only after the whole header has passed, so a refused file
            // leaves no columns behind.
            for (std::size_t i = 1; i < cells.size(); ++i) {
                columns.push_back(LanguageIndex(cells[i]));
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        const std::string_view key = cells.front();
        if (key.empty()) {
            Log::Warning(Where(source, lineNumber) + "row without a key skipped");
            continue;
        }
        if (cells.size() - 1 > columns.size()) {
            Log::Warning(Where(source, lineNumber) + "more cells than languages, the extra ones are ignored");
        }
        // Sized after the header has added its languages, so every index in columns fits. If the
        // table already has en and de and this header is Key, de, fr, columns is {1, 2}: the row
        // fills slots 1 and 2, and slot 0 stays empty.
        std::vector<std::string> texts(_languages.size());
        for (std::size_t i = 1; i < cells.size() && i - 1 < columns.size(); ++i) {
            texts[columns[i - 1]] = Unescape(cells[i], source, lineNumber);
        }
        auto [entry, added] = _texts.try_emplace(std::string(key));
        if (!added) {
            Log::Warning(Where(source, lineNumber) + "key \"" + std::string(key) +
                         "\" defined again, the later text wins");
        }
        entry->second = std::move(texts);
    }
    // A file holding nothing but a byte-order mark ends up here too, since the loop never ran.
    if (lineNumber == 0) {
        Log::Error("Localization: " + std::string(source) + ": empty file skipped");
        return false;
    }
    return true;
}

bool TextTable::Supports(std::string_view language) const {
    return std::find(_languages.begin(), _languages.end(), language) != _languages.end();
}

std::string_view TextTable::Find(std::string_view key, std::string_view language) const {
    const auto row = _texts.find(key);
    if (row == _texts.end()) {
        return {};
    }
    const auto column = std::find(_languages.begin(), _languages.end(), language);
    // An unknown language gives an index equal to the number of languages, and no row is longer
    // than that, so the one size check below covers both a missing column and a short row.
    const auto index = static_cast<std::size_t>(column - _languages.begin());
    return index < row->second.size() ? std::string_view(row->second[index]) : std::string_view();
}

void TextTable::Clear() {
    _languages.clear();
    _texts.clear();
}

std::size_t TextTable::LanguageIndex(std::string_view language) {
    const auto found = std::find(_languages.begin(), _languages.end(), language);
    if (found != _languages.end()) {
        return static_cast<std::size_t>(found - _languages.begin());
    }
    _languages.emplace_back(language);
    return _languages.size() - 1;
}

}  // namespace platform

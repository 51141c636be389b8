/*
 * Keeps key-value pairs in a vector and converts them to and from escaped lines of text.
 * Construction fills the vector through Load; lookups and edits then work in memory alone until
 * Save writes the whole list. Edits raise _dirty only when they change something, and Save uses
 * that flag to skip needless writes. AppendEscaped and Unescape mirror each other, so a new escape
 * must be added to both.
 */
#include "platform/engine/Preferences.hpp"

#include "platform/io/FileSystem.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/paths.hpp"
#include "platform/io/safe_write.hpp"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// Escaping line breaks keeps an entry on one physical line, which lets Load split the text at raw
// newlines before it unescapes anything. The key a=b with the value c becomes a\=b=c.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '=':
                out += "\\=";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
                break;
        }
    }
}

// Unescapes text up to the first unescaped `stop` (or the end when `stop` is 0); sets
// `position` past it. Empty on a dangling escape or, with a stop, when none is found.
std::optional<std::string> Unescape(std::string_view line, std::size_t& position, char stop) {
    std::string result;
    while (position < line.size()) {
        const char c = line[position++];
        if (c == '\\') {
            if (position == line.size()) {
                return std::nullopt;
            }
            const char next = line[position++];
            // An escaped character other than n and r stands for itself, which covers the
            // backslash and the equals sign.
            result += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else if (stop != 0 && c == stop) {
            // The stop character is consumed but left out of the result, so a second call starts
            // right after it. For a\=b=c the first call returns a=b and leaves position at 5,
            // where the value c begins.
            return result;
        } else {
            result += c;
        }
    }
    if (stop != 0) {
        return std::nullopt;
    }
    return result;
}

}  // namespace

Preferences::Preferences(FileSystem& fileSystem, std::string filePath)
    : _fileSystem(fileSystem), _filePath(std::move(filePath)) {
    Load();
}

void Preferences::Load() {
    std::vector<std::uint8_t> bytes;
    try {
        if (!_fileSystem.Exists(_filePath)) {
            return;
        }
        bytes = _fileSystem.ReadAll(_filePath);
    } catch (const IOError& error) {
        Log::Error("Preferences: cannot read the store, starting empty");
        Log::Exception(error);
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t lineStart = 0;
    int lineNumber = 0;
    while (lineStart < text.size()) {
        // A last line without a newline makes find return npos, which min turns into the text's
        // size; lineStart then lands past the end and the loop stops.
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        std::size_t position = 0;
        std::optional<std::string> key = Unescape(line, position, '=');
        // The value has no stop character, so a bare equals sign inside it is accepted: k=a=b
        // gives the key k and the value a=b.
        std::optional<std::string> value = key ? Unescape(line, position, 0) : std::nullopt;
        if (!value) {
            Log::Warning("Preferences: skipped unreadable line " + std::to_string(lineNumber));
            continue;
        }
        // Going through SetString means a repeated key keeps its first place in the order and
        // takes its last value.
        SetString(*key, std::move(*value));
    }
    // SetString raised the flag while filling the list, yet nothing differs from the file at this
    // point.
    _dirty = false;
}

std::vector<std::pair<std::string, std::string>>::iterator Preferences::FindEntry(std::string_view key) {
    return std::find_if(_entries.begin(), _entries.end(),
                        [key](const auto& entry) { return entry.first == key; });
}

bool Preferences::HasKey(std::string_view key) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [key](const auto& entry) { return entry.first == key; });
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    for (const auto& [entryKey, value] : _entries) {
        if (entryKey == key) {
            return value;
        }
    }
    return std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string value) {
    const auto it = FindEntry(key);
    if (it == _entries.end()) {
        _entries.emplace_back(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        // Storing an equal value leaves _dirty alone, so it causes no write.
        return;
    }
    _dirty = true;
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = FindEntry(key);
    if (it != _entries.end()) {
        _entries.erase(it);
        _dirty = true;
    }
}

void Preferences::DeleteAll() {
    if (!_entries.empty()) {
        _entries.clear();
        _dirty = true;
    }
}

bool Preferences::Save() {
    if (!_dirty) {
        return true;
    }
    std::string text;
    for (const auto& [key, value] : _entries) {
        AppendEscaped(text, key);
        text += '=';
        AppendEscaped(text, value);
        text += '\n';
    }
    try {
        _fileSystem.CreateDirectory(DirectoryName(_filePath));
        SafeWriteFile(_fileSystem, _filePath,
                      {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    } catch (const IOError& error) {
        Log::Error("Preferences: saving the store failed");
        Log::Exception(error);
        return false;
    }
    // Reached only when the write threw nothing; after a failure the flag stays set and the next
    // Save tries again.
    _dirty = false;
    return true;
}

}  // namespace platform

/*
 * Turns raw bytes into text that can stand in a log line. One escaping loop serves both entry
 * points: it takes the input one UTF-8 step at a time, while a flag and a predicate tell it
 * whether quoting escapes apply and which control characters pass. The quoting entry point limits
 * the length first; the message one scans first and copies the text unchanged when nothing needs
 * escaping.
 */
#include "platform/io/log_text.hpp"

#include "platform/io/utf8.hpp"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

void AppendHex(std::string& out, unsigned char byte) {
    char hex[5];
    // Four characters and the terminator fill the buffer exactly; the unsigned byte keeps %02X to
    // two digits, where a negative char would be sign-extended.
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
}

// Copies `bytes` with every ill-formed byte and every control character that `keep` does
// not keep as \xHH, the ones `quoted` names in their short escapes.
template <typename Keep>
void AppendEscaped(std::string& out, std::string_view bytes, bool quoted, Keep keep) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const Utf8Step step = DecodeUtf8Step(bytes.substr(at));
        if (!step.WellFormed) {
            for (std::size_t i = 0; i < step.Length; ++i) {
                AppendHex(out, static_cast<unsigned char>(bytes[at + i]));
            }
        } else if (step.Length > 1) {
            out.append(bytes.substr(at, step.Length));
        } else {
            const char c = bytes[at];
            const auto byte = static_cast<unsigned char>(c);
            // The short escapes are tried before the hex branch, so a quoted line break gives \n
            // and not \x0A.
            if (quoted && (c == '\\' || c == '\'')) {
                out += '\\';
                out += c;
            } else if (quoted && (c == '\n' || c == '\r' || c == '\t')) {
                out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            } else if ((byte < 0x20 || byte == 0x7F) && !keep(c)) {
                AppendHex(out, byte);
            } else {
                out += c;
            }
        }
        at += step.Length;
    }
}

bool NeedsEscaping(std::string_view message) {
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        // Exempts the same two characters as the predicate in SafeLogMessage; if the two differed,
        // the shortcut there would disagree with the escaping loop.
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F) {
            return true;
        }
    }
    return !IsValidUtf8(message);
}

}  // namespace

std::string EscapedForLog(std::string_view bytes, std::size_t maxBytes) {
    std::string out;
    std::size_t length = std::min(bytes.size(), maxBytes);
    // A cut inside a sequence would show its first bytes as damage: it ends before it.
    for (int back = 0; back < 3 && length > 0 && length < bytes.size() &&
                       (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80;
         ++back) {
        // bytes[length] is the first byte left out. With C3 A9 and a limit of 1 it is A9, a
        // continuation byte, so the length drops to 0 and the pair is left out whole.
        --length;
    }
    const bool cut = length < bytes.size();
    const std::string_view shown = bytes.substr(0, length);
    AppendEscaped(out, shown, true, [](char) { return false; });
    if (cut) {
        out += "... (" + std::to_string(bytes.size()) + " bytes)";
    }
    return out;
}

std::string SafeLogMessage(std::string_view message) {
    if (!NeedsEscaping(message)) {
        return std::string(message);
    }
    std::string out;
    AppendEscaped(out, message, false, [](char c) { return c == '\n' || c == '\t'; });
    return out;
}

}  // namespace platform

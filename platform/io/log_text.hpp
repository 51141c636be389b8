#pragma once

// Bytes of outside origin (a damaged file's content, a parser's message quoting it) made fit
// for a log line, so that no log reader chokes on binary or ill-formed UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// `bytes` escaped for quoting in a message: well-formed UTF-8 other than control characters
// stays as it is; a backslash, a single quote, each control character and each ill-formed
// byte become \\, \', \n, \r, \t or \xHH. Past `maxBytes` of input the rest is left out and
// "... (N bytes)" follows, N the whole length.
std::string EscapedForLog(std::string_view bytes, std::size_t maxBytes = 64);

// A whole log message with line breaks and tabs kept, every other control character and
// every ill-formed byte as \xHH; the message itself when there is none (the usual case).
std::string SafeLogMessage(std::string_view message);

}  // namespace platform

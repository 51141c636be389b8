#pragma once

// Path text helpers: '/' is the separator on every platform this program runs on.

#include <string>
#include <string_view>

namespace platform {

// `name` under `dir`, with one separator between them; an empty `dir` gives `name`, and an
// absolute `name` is returned as it is.
std::string JoinPath(std::string_view dir, std::string_view name);

// The directory part of a path, without the last separator: "a/b.dat" gives "a", "/b.dat"
// gives "/", and a bare name gives ".".
std::string DirectoryName(std::string_view path);

}  // namespace platform

#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A dotted version of two to four numbers, major.minor[.build[.revision]], as written at
// the head of save files ("1.4.4"). Versions compare part by part and a missing part counts
// lower than 0: 1.3 < 1.3.0 < 1.3.0.0 < 1.3.1, and 1.10 > 1.9.
class Version {
public:
    // Build and revision are -1 when absent; a revision needs a build. Other negative parts
    // raise ArgumentOutOfRangeError.
    Version(int major, int minor, int build = -1, int revision = -1);

    // Raises FormatError for anything but two to four dot-separated decimal numbers, each
    // fitting a signed 32-bit int.
    static Version Parse(std::string_view text);
    static std::optional<Version> TryParse(std::string_view text);

    int Major() const { return _major; }
    int Minor() const { return _minor; }
    int Build() const { return _build; }
    int Revision() const { return _revision; }
    // Only the parts present: "1.4.4".
    std::string ToString() const;

    // Field order makes this the part-by-part order with absent parts (-1) lowest.
    auto operator<=>(const Version&) const = default;

private:
    int _major;
    int _minor;
    int _build;
    int _revision;
};

}  // namespace platform

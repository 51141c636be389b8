/*
 * Draws, measures, brightens and prints 8-bit colours. The three measures convert to the float
 * colour and leave the arithmetic to ColorExtensions, whose own ToHex comes back to the one here,
 * so each formula exists once.
 */
#include "framework/core/Color32Extensions.hpp"

#include "framework/core/ColorExtensions.hpp"
#include "framework/core/FrameworkHelp.hpp"

#include <algorithm>

namespace Ostra {

namespace {

// The sum is computed as int, so 250 + 10 is 260 and is capped at 255 instead of wrapping round to
// 4.
std::uint8_t Raised(std::uint8_t channel, std::uint8_t shift) {
    return static_cast<std::uint8_t>(std::min(channel + shift, 255));
}

void AppendHex(std::string& text, std::uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // High four bits first, and two digits even for small values: 10 gives 0A.
    text += kDigits[value >> 4];
    text += kDigits[value & 0x0F];
}

}  // namespace

platform::Color32 Color32Extensions::Random() {
    platform::RandomGenerator& random = FrameworkHelp::Random();
    // The generator is shared, so changing the number or order of these draws changes what later
    // callers get from it.
    const auto r = static_cast<std::uint8_t>(random.Next(256));
    const auto g = static_cast<std::uint8_t>(random.Next(256));
    const auto b = static_cast<std::uint8_t>(random.Next(256));
    return {r, g, b, 255};
}

float Color32Extensions::GetBrightness(Color32 c) {
    return ColorExtensions::GetBrightness(c.ToColor());
}

float Color32Extensions::GetHue(Color32 c) {
    return ColorExtensions::GetHue(c.ToColor());
}

float Color32Extensions::GetSaturation(Color32 c) {
    return ColorExtensions::GetSaturation(c.ToColor());
}

platform::Color32 Color32Extensions::Shift(Color32 c, std::uint8_t shift) {
    return {Raised(c.r, shift), Raised(c.g, shift), Raised(c.b, shift), c.a};
}

std::string Color32Extensions::ToHex(Color32 c) {
    std::string text = "#";
    AppendHex(text, c.r);
    AppendHex(text, c.g);
    AppendHex(text, c.b);
    AppendHex(text, c.a);
    return text;
}

}  // namespace Ostra

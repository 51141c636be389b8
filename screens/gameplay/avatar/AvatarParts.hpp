#pragma once

#include <array>
#include <string_view>

namespace Alpha {

class Player;

// The four indexes that describe a ruler's face: skin colour, top (hair), center (eyes)
// and bottom (the lower half of the face).
struct AvatarIndexes {
    int skin = 0;
    int top = 0;
    int center = 0;
    int bottom = 0;

    bool operator==(const AvatarIndexes&) const = default;
};

// The tables of the avatar's interchangeable parts, all sprites of the gameplay atlas. The
// table position is what the profile and the world's region rulers store, so the order
// never changes.
class AvatarParts {
public:
    static const std::array<std::string_view, 35> Top;
    static const std::array<std::string_view, 26> Center;
    static const std::array<std::string_view, 29> Bottom;

    // A fresh profile's face.
    static constexpr AvatarIndexes Defaults{0, 2, 25, 0};

    // Negative entries take the player's stored values, each on its own. Indexes come from
    // the profile file and the world data, so one outside its table (or the skin colours)
    // falls back to its default and is logged instead of drawing past the table's end.
    static AvatarIndexes Resolve(AvatarIndexes wanted, const Player& player);
};

}  // namespace Alpha

/*
 * Holds the sprite names of the face parts and turns requested indexes into ones that can be
 * drawn. Resolve sends each of the four entries through Checked, which picks the requested or the
 * stored value and then tests it against the size of its table.
 */
#include "screens/gameplay/avatar/AvatarParts.hpp"

#include "core/profile/Player.hpp"
#include "platform/io/Log.hpp"
#include "ui/Palette.hpp"

#include <string>

namespace Alpha {

// The array's length is part of its type: a name too many does not compile, but one too few leaves
// an empty name at the end. The default top, index 2, is Hair_Belisk.
const std::array<std::string_view, 35> AvatarParts::Top{
    "Hair_Kordel", "Hair_Orvan",  "Hair_Belisk", "Hair_Tamrin", "Hair_Gingerbeard", "Hair_Quordo", "Hair_Ulmar",
    "Hair_Darvo",  "Hair_Rebel",  "Hair_Kestin", "Hair_Zennic", "Hair_Bat",         "Hair_Mossik", "Hair_Tiara",
    "Hair_Halvo",  "Hair_Dandy",  "Hair_Ice",    "Hair_Sefton", "Hair_Zulu",        "Hair_01",     "Hair_02",
    "Hair_03",     "Hair_04",     "Hair_05",     "Hair_06",     "Hair_07",          "Hair_08",     "Hair_09",
    "Hair_10",     "Hair_11",     "Hair_12",     "Hair_13",     "Hair_14",          "Hair_15",     "Hair_16",
};

// Eye_04 stands last, out of numeric order, and its index 25 is the default center.
const std::array<std::string_view, 26> AvatarParts::Center{
    "Eye_Kordel", "Eye_Orvan", "Eye_Belisk", "Eye_Gingerbeard", "Eye_Gingerbeard_2", "Eye_Quordo", "Eye_Darvo",
    "Eye_Swag",   "Eye_Swag_2", "Eye_Zennic", "Eye_Mossik",     "Eye_Halvo",         "Eye_Dandy",  "Eye_Ice",
    "Eye_Sefton", "Eye_Zulu",  "Eye_01",     "Eye_02",          "Eye_03",            "Eye_Bat",    "Eye_Vetch",
    "Eye_05",     "Eye_06",    "Eye_07",     "Eye_08",          "Eye_04",
};

const std::array<std::string_view, 29> AvatarParts::Bottom{
    "Bottom_Kordel", "Bottom_Orvan",  "Bottom_Belisk", "Bottom_Tamrin", "Bottom_Gang",  "Bottom_Gingerbeard",
    "Bottom_Gingerbeard_2", "Bottom_Quordo", "Bottom_Ulmar", "Bottom_Darvo", "Bottom_Kestin", "Bottom_Mossik",
    "Bottom_Plimor", "Bottom_Halvo",  "Bottom_Dandy",  "Bottom_Sefton", "Bottom_Zulu",  "Bottom_01",
    "Bottom_02",     "Bottom_03",     "Bottom_04",     "Bottom_05",     "Bottom_06",    "Bottom_07",
    "Bottom_08",     "Bottom_09",     "Bottom_10",     "Bottom_11",     "Bottom_12",
};

namespace {

// The stored value passes the same range test as a requested one. With a center of -1 and a stored
// 40, 40 is not below 26, so the warning is logged and 25 is returned. The fallback itself is not
// tested, so the defaults must stay inside their tables.
int Checked(const char* layer, int index, int stored, std::size_t count, int fallback) {
    const int value = index < 0 ? stored : index;
    if (value >= 0 && static_cast<std::size_t>(value) < count) {
        return value;
    }
    platform::Log::Warning("Avatar: " + std::string(layer) + " index " + std::to_string(value) +
                           " is out of range, drawing " + std::to_string(fallback) + " instead");
    return fallback;
}

}  // namespace

// The results are listed in the field order of AvatarIndexes, because the braces fill it by
// position.
AvatarIndexes AvatarParts::Resolve(AvatarIndexes wanted, const Player& player) {
    return {
        Checked("skin", wanted.skin, player.AvatarSkinColor(), Palette::SkinColors.size(), Defaults.skin),
        Checked("top", wanted.top, player.AvatarTop(), Top.size(), Defaults.top),
        Checked("center", wanted.center, player.AvatarCenter(), Center.size(), Defaults.center),
        Checked("bottom", wanted.bottom, player.AvatarBottom(), Bottom.size(), Defaults.bottom),
    };
}

}  // namespace Alpha

/*
 * Gives a card type its name from one array indexed by the enum's value, with the lookup left to
 * the shared helper of enum_names.hpp.
 */
#include "core/cards/CardType.hpp"

#include "core/enum_names.hpp"

#include <array>

namespace Alpha {
namespace {

// Seven names to a row, so the value is 7 × row + column, both from 0: "Police" is in row 4,
// column 3, which is 31. Keep the enum's order, because a swapped pair compiles and names the
// wrong view object and sprite.
constexpr std::array<std::string_view, CardTypeCount> Names = {
    "Soltane",    "Hammer",     "Helicopter",   "Velmaro",      "Banker",        "Bodybuilder", "Sommelier",
    "Hitman",     "Tarvek",     "Farmer",       "Timberman",    "Harvester",     "Nurse",       "SportFan",
    "SteelMaker", "Butcher",    "Hater",        "Pastor",       "Rapper",        "Bear",        "Miner",
    "Airplane",   "Tank",       "Rad",          "Sniper",       "Sergeant",      "MineMan",     "Blimp",
    "Kragmor",    "BombToken",  "SoldierToken", "Police",       "Dog",           "Armoured",    "Patrol",
    "Judge",      "Antiterror", "Themis",       "Grimward",     "Like",          "LikeToken",   "Fox",
    "SuitMan",    "Earthmover", "BinWagon",     "Propagandist", "Lawyer",        "Dissident",   "Hippie",
    "Sensei",     "Paparazzi",  "UncleSam",     "Amie",         "Machinegunman", "Bikers",      "Gang",
    "Racers",     "Thief",      "DragDealer",   "BikerToken",   "Godfather",     "Maniac",
};

}  // namespace

std::string_view CardTypeName(CardType type) {
    return EnumName(Names, type);
}

}  // namespace Alpha

#pragma once

// The 62 card types of the card battle. A value indexes the card definitions table and is
// stored in the profile keys and battle saves; the name names the card's view object and
// its art sprite. The battle's card exposes this as its nested `Type`.

#include <cstdint>
#include <string_view>

namespace Alpha {

enum class CardType : int32_t {
    Soltane = 0,
    Hammer = 1,
    Helicopter = 2,
    Velmaro = 3,
    Banker = 4,
    Bodybuilder = 5,
    Sommelier = 6,
    Hitman = 7,
    Tarvek = 8,
    Farmer = 9,
    Timberman = 10,
    Harvester = 11,
    Nurse = 12,
    SportFan = 13,
    SteelMaker = 14,
    Butcher = 15,
    Hater = 16,
    Pastor = 17,
    Rapper = 18,
    Bear = 19,
    Miner = 20,
    Airplane = 21,
    Tank = 22,
    Rad = 23,
    Sniper = 24,
    Sergeant = 25,
    MineMan = 26,
    Blimp = 27,
    Kragmor = 28,
    BombToken = 29,
    SoldierToken = 30,
    Police = 31,
    Dog = 32,
    Armoured = 33,
    Patrol = 34,
    Judge = 35,
    Antiterror = 36,
    Themis = 37,
    Grimward = 38,
    Like = 39,
    LikeToken = 40,
    Fox = 41,
    SuitMan = 42,
    Earthmover = 43,
    BinWagon = 44,
    Propagandist = 45,
    Lawyer = 46,
    Dissident = 47,
    Hippie = 48,
    Sensei = 49,
    Paparazzi = 50,
    UncleSam = 51,
    Amie = 52,
    Machinegunman = 53,
    Bikers = 54,
    Gang = 55,
    Racers = 56,
    Thief = 57,
    DragDealer = 58,
    BikerToken = 59,
    Godfather = 60,
    Maniac = 61,
};

inline constexpr int32_t CardTypeCount = 62;

// The enumerator's name as spelled above; empty for a value outside 0..61.
std::string_view CardTypeName(CardType type);

}  // namespace Alpha

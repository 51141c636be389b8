#pragma once

#include "game/root/root_neighbours.hpp"

#include <cstdint>

namespace platform {
class Clock;
}  // namespace platform

namespace Alpha {

class GameSession;
class Player;

// The brokers' books, kept in the profile so that they go on over real time while the game
// is closed: the level ("Broker.Level", counted from 0), the money already accrued at the
// last use ("Broker.Income") and the moment of that use ("Broker.LastUse"). The board, the
// upgrade dialog and the delegate's full-board reminder read them through here. No engine:
// the clock is passed in, so tests move it.
class BrokersLedger {
public:
    // Rows of the level table; beyond it every level adds INCOME_STEP, CAPACITY_STEP and
    // UPGRADE_STEP to the last row.
    static constexpr int TABLE_SIZE = 10;
    static constexpr std::int64_t INCOME_STEP = 50;
    static constexpr std::int64_t CAPACITY_STEP = 200'000;
    static constexpr std::int64_t UPGRADE_STEP = 5'000'000;
    // Packs of banknotes on a full pile.
    static constexpr int PILE_SIZE = 40;

    // The level's income per second, capacity and upgrade price. The grown rows are summed in
    // 64 bits and stick at the largest 32-bit value, since money is stored in 32 bits; a
    // negative level reads as level 0.
    static BrokersLevel GetLevel(int level);
    // The stored level, a negative one (the profile file is outside input) read as 0.
    static int StoredLevel(const Player& player);
    // The packs the pile shows for `income` of `capacity`: 1 to PILE_SIZE.
    static int Packs(int income, std::int64_t capacity);
    // The board opens once the audience tutorial is past its first step, but not on the
    // fourth turn of a war tutorial not yet begun (`session` may be null).
    static bool IsAbleToOpen(const Player& player, GameSession* session);

    BrokersLedger(Player& player, const platform::Clock& clock);

    int Level() const { return StoredLevel(_player); }
    BrokersLevel LevelData() const { return GetLevel(Level()); }

    // The money accrued now: the stored income plus the whole seconds since the last use at
    // the level's income, between 0 and the capacity. A clock set back before the last use
    // adds nothing. A never-used board starts its clock at this first reading.
    int GetIncome();
    // Empties the board: nothing accrued, the clock restarted now. The caller pays out what
    // it showed.
    void Collect();
    // One level up, keeping what was accrued at the old rate; accrual goes on at the new one.
    void Upgrade();

private:
    std::int64_t NowTicks() const;

    Player& _player;
    const platform::Clock& _clock;
};

}  // namespace Alpha

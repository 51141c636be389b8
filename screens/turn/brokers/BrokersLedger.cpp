/*
 * Accrual needs no running timer: each reading works out the money from the stored level, the
 * stored income and the seconds since the last-use stamp. Reading writes nothing here; Collect and
 * Upgrade are the two that do, and both restart the count by storing an amount together with a
 * fresh stamp.
 */
#include "screens/turn/brokers/BrokersLedger.hpp"

#include "core/profile/Player.hpp"
#include "core/saturate.hpp"
#include "core/session/GameSession.hpp"
#include "platform/io/Clock.hpp"
#include "platform/io/DateTime.hpp"
#include "platform/io/ticks.hpp"

#include <algorithm>
#include <array>

namespace Alpha {
namespace {

// Each row holds income, capacity and upgrade price, the same order in which GetLevel fills a
// grown row.
constexpr std::array<BrokersLevel, BrokersLedger::TABLE_SIZE> Levels{{
    {15, 300'000, 2'500'000},
    {25, 400'000, 5'000'000},
    {35, 500'000, 10'000'000},
    {50, 600'000, 20'000'000},
    {70, 700'000, 40'000'000},
    {80, 800'000, 80'000'000},
    {90, 900'000, 100'000'000},
    {110, 1'000'000, 200'000'000},
    {120, 1'100'000, 500'000'000},
    {130, 1'200'000, 1'000'000'000},
}};

// The war tutorial's turn on which the board stays shut.
constexpr int WarTutorialTurn = 4;

}  // namespace

BrokersLevel BrokersLedger::GetLevel(int level) {
    if (level < TABLE_SIZE) {
        return Levels[static_cast<std::size_t>(std::max(level, 0))];
    }
    // At most 2^31 steps: each sum stays far inside 64 bits before it is held to 32.
    const std::int64_t steps = static_cast<std::int64_t>(level) - (TABLE_SIZE - 1);
    // Level 10 is one step past the table: income 180, capacity 1,400,000, upgrade price
    // 1,005,000,000. The price is the first to hit the 32-bit limit, at 230 steps.
    const BrokersLevel& last = Levels.back();
    return {SaturateToInt32(last.Income + steps * INCOME_STEP), SaturateToInt32(last.Capacity + steps * CAPACITY_STEP),
            SaturateToInt32(last.Upgrade + steps * UPGRADE_STEP)};
}

int BrokersLedger::StoredLevel(const Player& player) {
    return std::max(player.BrokerLevel(), 0);
}

int BrokersLedger::Packs(int income, std::int64_t capacity) {
    // Keeps the division below from a zero capacity; such a board shows a full pile.
    if (capacity <= 0) {
        return PILE_SIZE;
    }
    // With a capacity of 300,000, an income of 75,000 gives 75,000 * 40 / 300,000 = 10 packs. An
    // income of 1 divides to 0 and is lifted to 1 pack.
    const std::int64_t packs = static_cast<std::int64_t>(std::clamp(income, 0, SaturateToInt32(capacity))) * PILE_SIZE / capacity;
    return static_cast<int>(std::max<std::int64_t>(packs, 1));
}

bool BrokersLedger::IsAbleToOpen(const Player& player, GameSession* session) {
    if (player.WarTutorialStep() == 0 && session != nullptr && session->Turns() == WarTutorialTurn) {
        return false;
    }
    return player.AudienceTutorialStep() > 1;
}

BrokersLedger::BrokersLedger(Player& player, const platform::Clock& clock) : _player(player), _clock(clock) {}

std::int64_t BrokersLedger::NowTicks() const {
    return _clock.UtcNowTicks();
}

int BrokersLedger::GetIncome() {
    const BrokersLevel level = LevelData();
    const std::int64_t lastUse = _player.BrokerLastUse().ToUniversalTime().Ticks();
    // Both stamps lie in the tick range, so their difference cannot wrap.
    const std::int64_t seconds = std::max<std::int64_t>((NowTicks() - lastUse) / platform::Ticks::PerSecond, 0);
    const std::int64_t stored = std::clamp<std::int64_t>(_player.BrokerIncome(), 0, level.Capacity);
    const std::int64_t room = level.Capacity - stored;
    // Seconds times income could pass 64 bits for a far stamp: compare before multiplying.
    if (level.Income > 0 && seconds > room / level.Income) {
        // Past this test seconds * Income cannot exceed the room, so the sum below stays within
        // capacity. At level 0 with 299,990 stored the room is 10 and 10 / 15 is 0, so a single
        // second already fills the board.
        return static_cast<int>(level.Capacity);
    }
    return static_cast<int>(stored + seconds * level.Income);
}

void BrokersLedger::Collect() {
    _player.SetBrokerLastUse(platform::DateTime(NowTicks(), platform::DateTimeKind::Utc));
    _player.SetBrokerIncome(0);
}

void BrokersLedger::Upgrade() {
    // Must be read before the level changes, otherwise the seconds already passed would be counted
    // at the new level's income.
    const int accrued = GetIncome();
    _player.SetBrokerLevel(SaturateToInt32(static_cast<std::int64_t>(Level()) + 1));
    _player.SetBrokerIncome(accrued);
    _player.SetBrokerLastUse(platform::DateTime(NowTicks(), platform::DateTimeKind::Utc));
}

}  // namespace Alpha

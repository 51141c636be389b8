/*
 * Holds the fixed table of quests, where a row pairs a target with a function that reads a
 * statistic. Small factories build these functions from the player's lifetime counters, the
 * current game, or a scan of its owned regions. They look up the player or the game when called,
 * so the table can be built before a game exists and keeps working across games; those that need a
 * game give 0 without one. The table is made on the first call of All and shared by later lookups.
 */
#include "quests/QuestsLibrary.hpp"

#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"

#include <algorithm>
#include <string_view>

namespace Alpha {

namespace {

using Factions = FactionsFactory::Factions;
using Comparison = QuestsLibrary::Comparison;
using Statistic = std::function<std::int32_t()>;

// Row turns this into the two flags of QuestData: Absolute sets SkipPreset, GrowthSinceOpening
// sets OneSession and Growth sets neither, so the two are not set together.
enum class Mode { Absolute, Growth, GrowthSinceOpening };

// The largest measure over the owned regions of the current game, regions in array order;
// 0 without a game or an owned region (every measure here is 0 or more).
template <class Measure>
std::int32_t OverOwnedRegions(Measure measure) {
    GameSession* session = GameSession::Current();
    if (session == nullptr) {
        return 0;
    }
    std::int32_t best = 0;
    for (const Region& region : session->World().Regions) {
        if (region.State == Region::States::Owned) {
            // The best single region counts, not the sum: measures of 2 and 3 give 3. The cast is
            // needed because a measure may be a wider count, and std::max takes two values of one
            // type.
            best = std::max(best, static_cast<std::int32_t>(measure(region)));
        }
    }
    return best;
}

bool Compares(int reputation, int target, Comparison comparison) {
    switch (comparison) {
        case Comparison::More:
            return reputation > target;
        case Comparison::Less:
            return reputation < target;
        case Comparison::Equal:
            return reputation == target;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

// Stores which counter to read, not its value, so each call gives the present count of the real
// player.
Statistic Lifetime(int (Player::*counter)() const) {
    return [counter] { return (Player::RealPlayer().*counter)(); };
}

// The key is kept as a view without its characters, so it must refer to text that lives as long as
// the table, such as a constant.
Statistic Audiences(std::string_view factionKey) {
    return [factionKey] { return Player::RealPlayer().GetAudienceCount(factionKey); };
}

Statistic InGame(std::int32_t (*read)(GameSession&)) {
    return [read] {
        GameSession* session = GameSession::Current();
        return session == nullptr ? 0 : read(*session);
    };
}

// This target is the reputation to compare with, not the number the quest must reach. In row 3 the
// 10 is the reputation and the 3 is how many factions must exceed it in one region.
Statistic AnyFaction(int target, Comparison comparison) {
    return [target, comparison] { return QuestsLibrary::AnyFactionQuest(target, comparison); };
}

Statistic Reputation(Factions faction) {
    return [faction] { return QuestsLibrary::FactionReputationQuest(faction); };
}

// The numbers are Id, stars and target, in that order. Row 7 pays 10 stars once the income has
// grown by 5,000,000; row 9, being absolute, looks at the turn count itself and asks for 25.
QuestData Row(std::int32_t id, std::int32_t reward, std::int32_t target, Mode mode, Statistic value) {
    return QuestData{id, reward, target, mode == Mode::GrowthSinceOpening, mode == Mode::Absolute,
                     std::move(value)};
}

std::vector<QuestData> BuildTable() {
    const Mode absolute = Mode::Absolute;
    const Mode growth = Mode::Growth;
    const Statistic turns = InGame([](GameSession& s) { return s.Turns(); });
    const Statistic income = Lifetime(&Player::TotalMoneyIncome);
    const Statistic factionIncome = Lifetime(&Player::FactionIncome);
    // Ids must be unique, as the daily draw tells rows apart by them, and may have gaps. They are
    // stored in the quests file, so dropping or renumbering one makes a file that holds it
    // unreadable.
    return {
        Row(2, 10, 4, absolute, AnyFaction(4, Comparison::Less)),
        Row(3, 10, 3, absolute, AnyFaction(10, Comparison::More)),
        Row(4, 10, 3, absolute, AnyFaction(4, Comparison::Equal)),
        Row(5, 15, 4, absolute, AnyFaction(10, Comparison::More)),
        Row(6, 10, 1, absolute, AnyFaction(19, Comparison::Equal)),
        Row(7, 10, 5'000'000, growth, income),
        Row(8, 15, 20'000'000, growth, income),
        Row(9, 10, 25, absolute, turns),
        Row(10, 15, 50, absolute, turns),
        Row(11, 10, 30, growth, Audiences(FactionsFactory::PEOPLE)),
        Row(12, 10, 30, growth, Audiences(FactionsFactory::POLICE)),
        Row(13, 10, 30, growth, Audiences(FactionsFactory::ARMY)),
        Row(14, 10, 30, growth, Audiences(FactionsFactory::RICHES)),
        Row(15, 10, 30, growth, Audiences(FactionsFactory::MAFIA)),
        Row(16, 10, 30, growth, Audiences(FactionsFactory::OPPOSITION)),
        Row(17, 10, 10, growth, Lifetime(&Player::TotalJails)),
        Row(18, 10, 15, absolute, Reputation(Factions::People)),
        Row(19, 10, 13, absolute, Reputation(Factions::Mafia)),
        Row(20, 10, 13, absolute, Reputation(Factions::Oligarchs)),
        Row(21, 10, 15, absolute, Reputation(Factions::Police)),
        Row(22, 10, 15, absolute, Reputation(Factions::RightDefenders)),
        Row(23, 10, 13, absolute, Reputation(Factions::Military)),
        Row(24, 10, 30, growth, Lifetime(&Player::YesAnswers)),
        Row(25, 10, 30, growth, Lifetime(&Player::NoAnswers)),
        Row(26, 10, 30, growth, factionIncome),
        Row(27, 15, 60, growth, factionIncome),
        Row(28, 10, 2, growth, Lifetime(&Player::SecurityHired)),
        Row(29, 10, 10, growth, Lifetime(&Player::PopularPassionsAccepted)),
        Row(30, 10, 5, growth, Lifetime(&Player::RevoltsCrushed)),
        Row(31, 15, 3, Mode::GrowthSinceOpening, Lifetime(&Player::Cataclysms)),
        Row(32, 10, 3, growth, Lifetime(&Player::Plagues)),
        Row(34, 15, 3'000'000, growth, Lifetime(&Player::MoneyFromOil)),
        Row(35, 10, 5, growth, Lifetime(&Player::AgitpropsOuter)),
        Row(36, 10, 5, growth, Lifetime(&Player::BanksOuter)),
        Row(37, 10, 5, growth, Lifetime(&Player::JailsOuter)),
        Row(38, 10, 5, growth, Lifetime(&Player::OilDerricksOuter)),
        Row(39, 10, 3, growth, Lifetime(&Player::MayorsHired)),
        Row(40, 10, 3, growth, Lifetime(&Player::RegionsLeaved)),
        Row(41, 10, 5, growth, Lifetime(&Player::RegionsInvaded)),
        Row(42, 15, 10, growth, Lifetime(&Player::CardBattlesWon)),
        Row(43, 10, 10, growth, Lifetime(&Player::CardBattles)),
        Row(44, 10, 20, absolute, InGame([](GameSession& s) { return s.LastArmySize; })),
        Row(46, 10, 100, growth, Lifetime(&Player::DamageDealtToHeroes)),
        Row(48, 10, 3, absolute,
            [] { return OverOwnedRegions([](const Region& region) { return region.OilDerrick->Level(); }); }),
    };
}

}  // namespace

// The table is constant once built, so references and pointers to its rows stay valid while the
// program runs.
const std::vector<QuestData>& QuestsLibrary::All() {
    static const std::vector<QuestData> table = BuildTable();
    return table;
}

// Hands out a copy of the row, or nullopt for an Id without one, such as 33.
std::optional<QuestData> QuestsLibrary::FindData(std::int32_t id) {
    const auto& table = All();
    const auto row = std::find_if(table.begin(), table.end(), [id](const QuestData& data) { return data.Id == id; });
    if (row == table.end()) {
        return std::nullopt;
    }
    return *row;
}

// Counts matching factions within a region and takes the best region. Reputations of 12, 11, 15,
// 8, 4 and 3 compared as More with 10 count 3, which meets row 3 but not row 5, whose target is 4.
std::int32_t QuestsLibrary::AnyFactionQuest(int target, Comparison comparison) {
    return OverOwnedRegions([target, comparison](const Region& region) {
        return std::count_if(region.Factions.begin(), region.Factions.end(), [&](const auto& faction) {
            return Compares(faction->Reputation(), target, comparison);
        });
    });
}

// The enumeration value is used directly as the index, so a region's factions must be stored in
// the enumeration's order. With 15 in one owned region and 9 in another the result is 15.
std::int32_t QuestsLibrary::FactionReputationQuest(FactionsFactory::Factions faction) {
    return OverOwnedRegions([faction](const Region& region) {
        return region.Factions[static_cast<std::size_t>(faction)]->Reputation();
    });
}

}  // namespace Alpha

/*
 * Keeps the ids of jailed factions in a list, while each faction carries its own countdown in
 * Jailed, so the two must change together. JailFaction adds an entry while a cell is free, Update
 * counts down and drops finished terms, and CheckJailedFactions frees factions after a loss of
 * level. The ids are used as indexes into the region's Factions.
 */
#include "core/buildings/Jail.hpp"

#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/saturate.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"

#include <algorithm>
#include <cstdint>

namespace Alpha {

namespace {
// From this level on the jail's upgrades lengthen the term instead of adding cells.
constexpr int kLongTermsFromLevel = 5;
// One level before the term starts to grow, because the info also shows the next level: at level 4
// it reads 6 → 7.
constexpr int kTermInfoFromLevel = 4;
}  // namespace

Jail::Jail() : Building(JAIL) {}

int Jail::JailTerm() const {
    return Level() < kLongTermsFromLevel ? GameConst::JAIL_BY : SaturateToInt32(std::int64_t{Level()} + 2);
}

int Jail::Cells() const {
    return std::min(Level(), GameConst::MAX_JAIL_SIZE);
}

bool Jail::IsLeftFreeWard() const {
    return _jailedFactions.size() < static_cast<std::size_t>(Cells());
}

bool Jail::JailFaction(Faction& faction) {
    if (!IsLeftFreeWard()) {
        return false;
    }
    _jailedFactions.push_back(faction.Id);
    faction.SetJailed(JailTerm());
    faction.JustJailed = true;
    Player& player = Player::RealPlayer();
    player.SetTotalJails(SaturateToInt32(std::int64_t{player.TotalJails()} + 1));
    AchievementProgress::IncreaseBy("Punisher", 1);
    return true;
}

void Jail::Update(Region& region) {
    if (Level() <= 0) {
        return;
    }
    for (std::size_t i = 0; i < _jailedFactions.size();) {
        Faction& faction = *region.Factions.at(static_cast<std::size_t>(_jailedFactions[i]));
        // Terms come from the session file as any int; the countdown must not wrap.
        faction.Jailed = SaturateToInt32(std::int64_t{faction.Jailed} - 1);
        // A countdown of 6 stays listed through 0 and leaves on the seventh call, at -1.
        if (faction.Jailed < 0) {
            // Erasing moves the next entry into slot i, so i advances only in the other branch.
            _jailedFactions.erase(_jailedFactions.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void Jail::CheckJailedFactions(Region& region) {
    // SetLevel ignores negative values, so this cast cannot wrap.
    while (_jailedFactions.size() > static_cast<std::size_t>(Level())) {
        const int drawn = Help::Random().Next(static_cast<int>(_jailedFactions.size()));
        const auto at = _jailedFactions.begin() + drawn;
        // The id must be read before the erase, which invalidates `at`.
        Faction& faction = *region.Factions.at(static_cast<std::size_t>(*at));
        _jailedFactions.erase(at);
        // Ends the term before the reputation is set, since reputation stands still while a term
        // runs.
        faction.Jailed = 0;
        faction.SetReputation(GameConst::JAIL_DESTROYED_REPUTATION);
    }
}

int Jail::GetInfo(int& count, std::string& info) const {
    const bool showsTerm = Level() >= kTermInfoFromLevel;
    const std::int64_t now = std::int64_t{Level()} + (showsTerm ? 2 : 0);
    const int next = SaturateToInt32(now + 1);
    count = SaturateToInt32(now);
    info = ShowChange(std::to_string(count),
                      std::to_string(next) + " " +
                          LangLibrary::GetNumeral(next, showsTerm ? "Building.Turn" : "Building.Jail"));
    return showsTerm ? INFO_TURNS : INFO_CELLS;
}

}  // namespace Alpha

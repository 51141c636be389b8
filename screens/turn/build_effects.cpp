/*
 * Sets a building to its first level, then finds its kind in a table and raises the matching
 * profile counters and achievements. The kinds differ only in their table row, apart from an extra
 * step for oil derricks.
 */
#include "screens/turn/build_effects.hpp"

#include "core/buildings/Building.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>
#include <string_view>

namespace Alpha {
namespace {

// One kind of building: its statistics and the achievement of a build away from home.
struct BuildRecord {
    std::string_view keyName;
    // Pointers to the profile's getters and setters let one piece of code raise the right counter
    // for each kind.
    int (Player::*count)() const;
    void (Player::*setCount)(int);
    int (Player::*outer)() const;
    void (Player::*setOuter)(int);
    std::string_view outerAchievement;
};

constexpr BuildRecord kRecords[] = {
    {Building::OIL_DERRICKS, &Player::OilDerricks, &Player::SetOilDerricks, &Player::OilDerricksOuter,
     &Player::SetOilDerricksOuter, "OilKing"},
    {Building::JAIL, &Player::Jails, &Player::SetJails, &Player::JailsOuter, &Player::SetJailsOuter, "Manowner"},
    {Building::AGITPROP_TOWER, &Player::Agitprops, &Player::SetAgitprops, &Player::AgitpropsOuter,
     &Player::SetAgitpropsOuter, "Journalist"},
    {Building::BANK, &Player::Banks, &Player::SetBanks, &Player::BanksOuter, &Player::SetBanksOuter, "Backer"},
};

bool IsHome(int regionId, GameSession* session) {
    // The order matters: the session is tested before its world is read, and an empty region list
    // is caught before Home() is asked for.
    return session == nullptr || session->World().Regions.empty() || session->World().Home().Id == regionId;
}

}  // namespace

void ApplyBuild(Building& building, int regionId) {
    // Comes before the lookup, so a building of an unknown kind still gets its level, and the oil
    // derricks record below compares the new level.
    building.SetLevel(1);
    GameSession* session = GameSession::Current();
    const bool home = IsHome(regionId, session);
    const auto record = std::find_if(std::begin(kRecords), std::end(kRecords),
                                     [&](const BuildRecord& r) { return r.keyName == building.KeyName; });
    if (record == std::end(kRecords)) {
        platform::Log::Error("A build of the unknown building \"" + building.KeyName + "\" counts for nothing");
        return;
    }
    Player& player = Player::RealPlayer();
    (player.*record->setCount)((player.*record->count)() + 1);
    if (building.KeyName == Building::OIL_DERRICKS) {
        AchievementProgress::IncreaseBy("Oligarch", 1);
        if (session != nullptr) {
            // Only raises the record: a new derrick at level 1 leaves a best level of 3 as it is.
            session->MaxOilDerricsLevel = std::max(session->MaxOilDerricsLevel, building.Level());
        }
    }
    if (!home) {
        (player.*record->setOuter)((player.*record->outer)() + 1);
        AchievementProgress::IncreaseBy(record->outerAchievement, 1);
    }
}

}  // namespace Alpha

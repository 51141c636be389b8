/*
 * Changes a region's state over the game: its troubles, audiences, events, and its loss or
 * conquest. Turn numbers, the world and the list of missile hits come from the current session, so
 * the methods that need them work on the session's world, not on one passed in. Lost and Invade
 * set the region's own state first and then let the world recalculate which regions are Available.
 */
#include "core/world/Region.hpp"

#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/saturate.hpp"
#include "core/world/FactionsFactory.hpp"
#include "core/world/IWorldSession.hpp"
#include "core/world/World.hpp"

#include <algorithm>
#include <cstdint>

namespace Alpha {

Region::Region(int id) : Id(id), Factions(FactionsFactory::CreateForRegion()) {
    ReplaceBuildings();
}

void Region::ReplaceBuildings() {
    // The Alpha:: prefix is needed because the members carry the same names as the building
    // classes and hide them here.
    OilDerrick = std::make_shared<Alpha::OilDerrick>();
    Jail = std::make_shared<Alpha::Jail>();
    Bank = std::make_shared<Alpha::Bank>();
    AgitpropTower = std::make_shared<Alpha::AgitpropTower>();
}

void Region::SetActiveTrouble(std::optional<RegionTrouble> trouble) {
    // Only clearing moves the safe zone: cleared on turn 10, it runs until 13. Clearing when no
    // trouble is active restarts it too, while setting a trouble leaves SafeZoneUntil alone, which
    // the session reader relies on.
    if (!trouble) {
        SafeZoneUntil = IWorldSession::Require().CurrentTurn() + GameConst::EVENTS_SAFE_ZONE;
    }
    _activeTrouble = std::move(trouble);
}

std::string Region::Name() const {
    return LangLibrary::GetText("Region.Name" + std::to_string(Id));
}

std::string Region::NameForBattle() const {
    return LangLibrary::GetText("Region.ForName" + std::to_string(Id));
}

void Region::NextAudience(std::shared_ptr<Faction> faction) {
    // A loop rather than a single pop, because a history read from a file may be longer than the
    // limit: five entries shrink to two, and the new one makes three.
    while (LastAudienceFactions.size() >= GameConst::LOCK_FACTION_TURNS) {
        LastAudienceFactions.pop_front();
    }
    LastAudienceFactions.push_back(std::move(faction));
}

void Region::RemoveFromHistoryLastAudienceFactions(const Faction& faction) {
    // Matches by address, not by Id, so the caller must pass the region's current faction object;
    // one kept from before Lost() would not be found.
    const auto found =
        std::find_if(LastAudienceFactions.begin(), LastAudienceFactions.end(),
                     [&faction](const std::shared_ptr<Faction>& listed) { return listed.get() == &faction; });
    if (found != LastAudienceFactions.end()) {
        LastAudienceFactions.erase(found);
    }
}

std::array<std::shared_ptr<Building>, 4> Region::Buildings() const {
    return {OilDerrick, Jail, Bank, AgitpropTower};
}

std::vector<std::shared_ptr<Building>> Region::Builded() const {
    std::vector<std::shared_ptr<Building>> built;
    for (const std::shared_ptr<Building>& building : Buildings()) {
        if (building->Level() > 0) {
            built.push_back(building);
        }
    }
    return built;
}

int Region::ViewId() const {
    // Searches by Id instead of assuming that it equals the index. A result of 0 may mean the
    // first region as well as no match.
    const std::vector<Region>& regions = IWorldSession::Require().CurrentWorld().Regions;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (regions[i].Id == Id) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Every call advances the achievement, even if the value is unchanged, so loading must go through
// RestoreHoldedTime.
void Region::SetHoldedTime(int value) {
    _holdedTime = value;
    AchievementProgress::IncreaseBy("Willpower", 1);
}

int Region::TotalReputation() const {
    int total = 0;
    for (const std::shared_ptr<Faction>& faction : Factions) {
        total += faction->Reputation();
    }
    return total;
}

void Region::AddEvent(RegionEvent::Types type, int faction) {
    // A repeated event is dropped and the listed one keeps its StartTurn and WasNoticed.
    const bool listed = std::any_of(Events.begin(), Events.end(), [&](const RegionEvent& event) {
        return event.Type == type && event.Faction == faction;
    });
    if (!listed) {
        Events.emplace_back(type, faction);
    }
}

void Region::RemoveEvent(RegionEvent::Types type, int faction) {
    // WHOLE_REGION is -1 and so lands here: the first event of the type goes, whichever faction it
    // names.
    if (faction < 0) {
        const auto first = std::find_if(Events.begin(), Events.end(),
                                        [type](const RegionEvent& event) { return event.Type == type; });
        if (first != Events.end()) {
            Events.erase(first);
        }
        return;
    }
    std::erase_if(Events, [type, faction](const RegionEvent& event) {
        return event.Type == type && event.Faction == faction;
    });
}

void Region::Lost() {
    IWorldSession& session = IWorldSession::Require();
    World& world = session.CurrentWorld();
    // Set before the recalculation at the end, which can raise the region straight back to
    // Available: if Oceania is lost while Tyrania is owned, it is open to attack again at once.
    State = States::Unavailable;
    Factions = FactionsFactory::CreateForRegion();
    Events.clear();
    for (Region& region : world.Regions) {
        if (region.Missile && region.Missile->Target == Id) {
            region.Missile.reset();
        }
    }
    // Missiles still in flight sit in their origin region, those that have hit in the session's
    // list, so both places are searched for this target.
    std::erase_if(session.HitMissileList(), [this](const Alpha::Missile& hit) { return hit.Target == Id; });
    // These entries point to the factions replaced above; kept, they would hold the old objects
    // alive and fill places in the history.
    LastAudienceFactions.clear();
    MayorLeft = 0;
    WarSafeZone = GameConst::WAR_SAFE_ZONE;
    ReplaceBuildings();
    world.RecalculateRegionsStates();
}

void Region::Invade() {
    IWorldSession& session = IWorldSession::Require();
    World& world = session.CurrentWorld();
    State = States::Owned;
    Missile.reset();
    // Filters by Origin, unlike Lost(), which filters by Target: here the hits this region
    // launched are dropped.
    std::erase_if(session.HitMissileList(), [this](const Alpha::Missile& hit) { return hit.Origin == Id; });
    world.RecalculateRegionsStates();
    Player& player = Player::RealPlayer();
    // Added in 64 bits and then saturated, so a counter at the largest 32-bit value stays there
    // instead of wrapping.
    player.SetRegionsInvaded(SaturateToInt32(std::int64_t{player.RegionsInvaded()} + 1));
    // Relies on State already being Owned, so that the count includes this conquest.
    session.SetBestInvasionCount(std::max(session.BestInvasionCount(), world.GetOwnedRegionsCount()));
    AchievementProgress::IncreaseBy("Militaristic", 1);
    AchievementProgress::IncreaseBy("Commander", 1);
}

void Region::ResetReputationChanges() {
    for (const std::shared_ptr<Faction>& faction : Factions) {
        faction->ReputationChanges = 0;
    }
}

}  // namespace Alpha

#pragma once

#include "core/buildings/AgitpropTower.hpp"
#include "core/buildings/Bank.hpp"
#include "core/buildings/Jail.hpp"
#include "core/buildings/OilDerrick.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Missile.hpp"
#include "core/world/RegionEvent.hpp"
#include "core/world/RegionTrouble.hpp"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Alpha {

// One region of the world: six factions, four buildings, at most one region-wide trouble,
// the notices waiting to be shown and at most one missile in flight. Factions and buildings
// are shared pointers: Lost() replaces them while a turn may be walking them, and whoever
// holds the old ones keeps them alive. A region is not copyable (a copy would share them).
class Region {
public:
    enum class Names {
        Tyrania = 0,
        Tarzania = 1,
        Saharia = 2,
        OldUnion = 3,
        Siberia = 4,
        GreatAsia = 5,
        Oceania = 6,
        Greendom = 7,
        Amazonia = 8,
        Argrntia = 9,
        Calvara = 10,
        Whaleland = 11,
        Mapleland = 12,
    };

    // Available: borders an owned region, may be attacked and may launch missiles.
    enum class States { Unavailable = 0, Available = 1, Owned = 2 };

    // New factions and buildings at level 0, Unavailable, everything else 0 or none.
    explicit Region(int id);
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    Region(Region&&) = default;
    Region& operator=(Region&&) = default;

    // A value of Names.
    int Id;
    FactionArray Factions;
    // Turns of the hired mayor still to run; a mayor is in office while it is above 0.
    int MayorLeft = 0;
    States State = States::Unavailable;
    // The missile launched from here that is in flight.
    std::optional<Alpha::Missile> Missile;
    // Turns during which the region launches no missile.
    int WarSafeZone = 0;
    // No new region trouble starts while this is not below the current turn.
    int SafeZoneUntil = 0;
    // The last factions given an audience here, oldest first; at most three
    // (GameConst::LOCK_FACTION_TURNS), and these are blocked from the next audience.
    std::deque<std::shared_ptr<Faction>> LastAudienceFactions;
    std::vector<RegionEvent> Events;
    // Indexes in the world's regions of the adjacent regions; the graph is symmetric.
    std::vector<int> Neighbours;
    // Avatar part indexes of the region's ruler: skin, top, centre, bottom.
    std::array<int, 4> RulerAvatar{};
    // The region's army in a card battle: total power and the card level range.
    int TotalPower = 0;
    int MinLevel = 0;
    int MaxLevel = 0;
    // Net result of the last turn (income minus costs).
    int LastIncome = 0;
    // One-turn extra booked by a petition answer: positive an extra cost, negative an extra
    // income; cleared at the end of the turn.
    int AdditionalOutcome = 0;
    // Taunt texts the map may show: while a missile flies, and while the region is available.
    int ThreatMessagesCount = 0;
    int NeutralMessagesCount = 0;
    std::shared_ptr<Alpha::OilDerrick> OilDerrick;
    std::shared_ptr<Alpha::Jail> Jail;
    std::shared_ptr<Alpha::Bank> Bank;
    std::shared_ptr<Alpha::AgitpropTower> AgitpropTower;

    const std::optional<RegionTrouble>& ActiveTrouble() const { return _activeTrouble; }
    // Clearing the trouble starts the safe period: SafeZoneUntil = current turn + 3.
    void SetActiveTrouble(std::optional<RegionTrouble> trouble);

    // Text of "Region.Name" + Id, and its form for battle texts ("Region.ForName" + Id).
    std::string Name() const;
    std::string NameForBattle() const;

    // Drops the oldest entries while more than two are kept, then appends the faction.
    void NextAudience(std::shared_ptr<Faction> faction);
    // Takes the faction out of the history, if it is there, keeping the others' order.
    void RemoveFromHistoryLastAudienceFactions(const Faction& faction);

    // Oil derrick, jail, bank, agitprop tower: the current ones.
    std::array<std::shared_ptr<Building>, 4> Buildings() const;
    // Those of them above level 0, in the same order.
    std::vector<std::shared_ptr<Building>> Builded() const;

    // Index in the current session's world of the region with this Id; 0 when none.
    int ViewId() const;

    // Turns the region has been held.
    int HoldedTime() const { return _holdedTime; }
    // Stores and advances the achievement "Willpower".
    void SetHoldedTime(int value);
    // Stores without the achievement, for the session reader.
    void RestoreHoldedTime(int value) { _holdedTime = value; }

    int TotalReputation() const;

    // Appends an event started this turn, unless one of the same type and faction is listed.
    // `faction` is a faction id or RegionEvent::WHOLE_REGION.
    void AddEvent(RegionEvent::Types type, int faction);
    // With a negative faction the first event of the type only; else every event of the type
    // for that faction.
    void RemoveEvent(RegionEvent::Types type, int faction);

    // A war or a defence battle was lost: the region falls back to Unavailable with fresh
    // factions and buildings, no events, no mayor and no audience history; missiles aimed at
    // it are dropped and the world's states recalculated. Other fields are kept.
    void Lost();
    // An attack battle was won: Owned, its own missile and its queued hits dropped, states
    // recalculated, the invasion counted.
    void Invade();

    void ResetReputationChanges();

private:
    void ReplaceBuildings();

    std::optional<RegionTrouble> _activeTrouble;
    int _holdedTime = 0;
};

}  // namespace Alpha

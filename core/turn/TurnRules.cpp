/*
 * Advances the turn and carries its effects through the whole world in one pass. The counters go
 * up first, because troubles and missiles compare their deadlines with the new turn number. Each
 * region owned at that moment then runs its loyalty, trouble, event and money steps, and the money
 * steps read the reputations the earlier ones left behind. Missiles that have arrived are taken
 * off their regions before new ones are launched. The turn conditions come after all of this and
 * the save comes last.
 */
#include "core/turn/TurnRules.hpp"

#include "core/GameConst.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/saturate.hpp"
#include "core/session/GameSession.hpp"
#include "core/turn/IGameplayRoot.hpp"
#include "core/turn/IStateSaver.hpp"
#include "core/turn/current_session.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace Alpha {

namespace {

// Regions with a mayor at the end of the turn that earn "Leader".
constexpr int kLeaderMayors = 5;
// A faction above this loyalty pays 20,000 per point above it (reputation × 20,000 -
// 200,000).
constexpr int kIncomeReputation = GameConst::REPUTATION_MAX_LEVEL;
// Held in 64 bits so that the product with the reputation points, and the income sum it feeds,
// cannot overflow an int.
constexpr std::int64_t kIncomePerReputation = 20'000;
constexpr int kAdoredReputation = 19;

// Widens before adding, so a counter at its limit stays there: 2,147,483,647 plus 1 remains
// 2,147,483,647 instead of overflowing.
int Plus(int value, std::int64_t by) {
    return SaturateToInt32(std::int64_t{value} + by);
}

bool PlaysScenario(const GameSession& session) {
    return session.Scenario() != nullptr;
}

// Without a mayor, one of the factions still above 0 loses a point.
void DecayLoyalty(Region& region) {
    std::vector<Faction*> loyal;
    for (const std::shared_ptr<Faction>& faction : region.Factions) {
        if (faction->Reputation() > 0) {
            loyal.push_back(faction.get());
        }
    }
    // A region whose factions all stand at 0 has nothing left to lose, and Next must not be asked
    // for an index into an empty list.
    if (loyal.empty()) {
        return;
    }
    // With a single candidate no random number is drawn, so the shared generator advances only
    // when there is a real choice.
    Faction& loser =
        loyal.size() == 1
            ? *loyal.front()
            : *loyal[static_cast<std::size_t>(Help::Random().Next(static_cast<int>(loyal.size())))];
    // A jailed faction can be picked too; SetReputation then ignores the change and the region
    // loses nothing this turn.
    loser.SetReputation(loser.Reputation() - 1);
}

void StartCataclysm(Region& region) {
    for (const std::shared_ptr<Faction>& faction : region.Factions) {
        // Caps loyalty rather than lowering it evenly: a reputation of 14 drops to 10, while 8
        // stays 8.
        if (faction->Reputation() > GameConst::REPUTATION_MAX_LEVEL) {
            faction->SetReputation(GameConst::REPUTATION_MAX_LEVEL);
        }
    }
    region.AddEvent(RegionEvent::Types::Cataclysm, RegionEvent::WHOLE_REGION);
    for (const std::shared_ptr<Building>& building : region.Builded()) {
        building->SetLevel(building->Level() - 1);
    }
    // Comes after the building levels have dropped, so the jail checks its prisoners against the
    // region as the cataclysm left it.
    region.Jail->CheckJailedFactions(region);
}

void MaybeStartTrouble(const GameSession& session, Region& region, int turn) {
    // The random draw stands last, so a region ruled out by an earlier test uses up no number.
    // Scenarios skip the minimum turn. The safe zone includes its last turn: with SafeZoneUntil at
    // 12, turn 12 is still quiet and turn 13 may bring a trouble.
    if (region.ActiveTrouble() || (!PlaysScenario(session) && turn < GameConst::EVENTS_START_WITH) ||
        region.SafeZoneUntil >= turn || !(Help::Random().NextDouble() < GameConst::EVENTS_CHANCE)) {
        return;
    }
    // Next(2) gives 0 or 1 and is cast directly, so the two kinds of trouble must keep exactly
    // those values.
    const auto type = static_cast<RegionTrouble::Types>(Help::Random().Next(2));
    region.SetActiveTrouble(RegionTrouble(type));
    if (type == RegionTrouble::Types::Plague) {
        region.AddEvent(RegionEvent::Types::Plague, RegionEvent::WHOLE_REGION);
    } else {
        StartCataclysm(region);
    }
}

// Three different factions, drawn one after another from those not drawn yet, lose a point.
void StrikeWithPlague(Region& region) {
    std::vector<std::size_t> left{0, 1, 2, 3, 4, 5};
    std::vector<std::size_t> struck;
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(Help::Random().Next(0, static_cast<int>(left.size())));
        struck.push_back(left[at]);
        // Removing the drawn entry is what keeps the three different. Draws of 2, 2 and 0 pick
        // faction 2 from the full list, then 3 from {0,1,3,4,5}, then 0 from {0,1,4,5}.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    }
    for (const std::size_t index : struck) {
        Faction& faction = *region.Factions[index];
        // Goes through SetReputation, so a faction at 0 stays at 0 and a jailed one uses up its
        // strike unharmed.
        faction.SetReputation(faction.Reputation() - 1);
    }
}

// Runs right after MaybeStartTrouble, so a trouble that began a moment ago is already handled in
// the same turn.
void RunTrouble(Region& region, int turn) {
    const std::optional<RegionTrouble>& trouble = region.ActiveTrouble();
    if (!trouble) {
        return;
    }
    if (trouble->Type == RegionTrouble::Types::Cataclysm) {
        // A cataclysm did its damage when it started; here it only waits for its term to end, and
        // the achievement counts once it is over.
        if (turn >= trouble->StartedTurn + GameConst::CATACLYSM_LENGTH) {
            region.SetActiveTrouble(std::nullopt);
            AchievementProgress::IncreaseBy("Armageddon", 1);
        }
        return;
    }
    // The turn that reaches StartedTurn + PLAGUE_LENGTH ends the plague without another strike.
    if (turn < trouble->StartedTurn + GameConst::PLAGUE_LENGTH) {
        StrikeWithPlague(region);
    } else {
        region.SetActiveTrouble(std::nullopt);
    }
}

// The oil, the loyal factions and a negative extra outcome, before the bank. Counts the
// passion of every faction without a trouble on the way.
std::int64_t GrossIncome(Region& region, Player& player) {
    const int oil = region.OilDerrick->Mine();
    player.SetMoneyFromOil(Plus(player.MoneyFromOil(), oil));
    std::int64_t income = oil;
    bool allLoyal = true;
    for (const std::shared_ptr<Faction>& faction : region.Factions) {
        if (!faction->ActiveTrouble) {
            faction->PopularPassion = Plus(faction->PopularPassion, 1);
        }
        const int reputation = faction->Reputation();
        if (reputation > kIncomeReputation) {
            // A reputation of 13 pays (13 - 10) × 20,000 = 60,000.
            income += (reputation - kIncomeReputation) * kIncomePerReputation;
            player.SetFactionIncome(Plus(player.FactionIncome(), 1));
        } else {
            // One faction at 10 or below is enough to deny the region "Favorite" this turn.
            allLoyal = false;
        }
        if (reputation == kAdoredReputation) {
            AchievementProgress::IncreaseBy("Adored", 1);
        }
    }
    if (allLoyal) {
        AchievementProgress::IncreaseBy("Favorite", 1);
    }
    if (region.AdditionalOutcome < 0) {
        // Subtracting a negative amount adds it: an outcome of -500 raises the income by 500,
        // which then passes through the bank with the rest.
        income -= region.AdditionalOutcome;
    }
    return income;
}

// The region's upkeep, wars and prisoners, and a positive extra outcome, which is used up.
std::int64_t Costs(Region& region) {
    std::int64_t costs = GameConst::REGION_SPENDINGS;
    for (const std::shared_ptr<Faction>& faction : region.Factions) {
        if (faction->IsAtWar()) {
            costs += GameConst::WAR_SPENDINGS;
        }
        if (faction->Jailed > 0) {
            costs += GameConst::JAIL_SPENDINGS;
        }
    }
    if (region.AdditionalOutcome > 0) {
        costs += region.AdditionalOutcome;
    }
    // Clears the outcome whatever its sign, so GrossIncome has to run first or a negative outcome
    // would be lost.
    region.AdditionalOutcome = 0;
    return costs;
}

}  // namespace

TurnRules::TurnRules(const TurnNeighbours& neighbours)
    : _neighbours(neighbours), _factionEvents(neighbours.Dialogs), _conditions(neighbours) {}

void TurnRules::EndTurn(int lastAudienceRegion) {
    GameSession& session = RequireCurrentSession();
    Player& player = Player::RealPlayer();
    session.SetTurns(Plus(session.Turns(), 1));
    player.SetTotalTurns(Plus(player.TotalTurns(), 1));
    session.ArmyRest = Plus(session.ArmyRest, -1);
    _neighbours.Gameplay.IncreaseTurnsEffect();

    World& world = session.World();
    // Taken once: regions lost during the pass stay in it, also as missile targets.
    std::vector<Region*> owned;
    // Stores the addresses of the elements, so the regions must stay in place until LaunchMissiles
    // is done with the list.
    for (Region& region : world.Regions) {
        if (region.State == Region::States::Owned) {
            owned.push_back(&region);
        }
    }
    if (owned.size() == world.Regions.size()) {
        AchievementProgress::IncreaseBy("Invader", 1);
    }

    int mayorCount = 0;
    for (Region* region : owned) {
        EndRegionTurn(session, *region, lastAudienceRegion, mayorCount);
    }
    if (mayorCount >= kLeaderMayors) {
        AchievementProgress::IncreaseBy("Leader", 1);
    }

    const int turn = session.Turns();
    for (Region& region : world.Regions) {
        // A missile launched on turn 10 over two hops has HitTurn 10 + 3 × 2 = 16 and is moved to
        // the queue by the end of turn that raises the count to 16. It is copied there before the
        // reset destroys it.
        if (region.Missile && region.Missile->HitTurn <= turn) {
            session.HitMissiles.push_back(*region.Missile);
            region.Missile.reset();
            region.WarSafeZone = GameConst::WAR_SAFE_ZONE;
        }
    }
    LaunchMissiles(session, owned);

    // Only queues a dialog and returns, so the save below is written before the player has
    // answered; restoring that save runs the checks again.
    _conditions.CheckTurnConditions();
    AchievementProgress::IncreaseBy("Monarch", 1);
    AchievementProgress::IncreaseBy("Patriot", 1);
    _neighbours.Gameplay.UpdateMusic();
    _neighbours.StateSaver.SaveStates();
}

void TurnRules::EndRegionTurn(GameSession& session, Region& region, int lastAudienceRegion, int& mayorCount) {
    const int turn = session.Turns();
    const bool isAudienceRegion = region.Id == lastAudienceRegion;
    if (!isAudienceRegion) {
        region.ResetReputationChanges();
    }
    // The audience region takes this branch even without a mayor, so its MayorLeft can fall from 0
    // to -1. The tests here ask only for a value above 0, so a negative count means no mayor just
    // as 0 does.
    if (isAudienceRegion || region.MayorLeft > 0) {
        region.MayorLeft = Plus(region.MayorLeft, -1);
    } else {
        DecayLoyalty(region);
    }
    MaybeStartTrouble(session, region, turn);
    RunTrouble(region, turn);
    region.Jail->Update(region);
    region.AgitpropTower->Agitate(region);
    _factionEvents.Run(region);

    Player& player = Player::RealPlayer();
    // Must follow the troubles, the jail and the faction events, since the income depends on the
    // reputations as they stand now.
    std::int64_t income = GrossIncome(region, player);
    if (income > 0) {
        const int banked = region.Bank->Income(SaturateToInt32(income));
        player.SetTotalMoneyIncome(Plus(player.TotalMoneyIncome(), banked));
        income = banked;
    }
    const std::int64_t costs = Costs(region);
    session.SetMoneySpend(Plus(session.MoneySpend(), costs));
    region.LastIncome = SaturateToInt32(income - costs);
    // The net amount is formed in 64 bits and saturated only when added. The balance has no floor
    // here; the treasury is judged later by the turn conditions.
    session.SetMoney(Plus(session.Money(), income - costs));

    // Asked after the countdown: a mayor who entered this turn with 1 left is now at 0 and no
    // longer counts.
    if (region.MayorLeft > 0) {
        ++mayorCount;
    }
}

void TurnRules::LaunchMissiles(GameSession& session, const std::vector<Region*>& owned) {
    const int turn = session.Turns();
    for (Region& region : session.World().Regions) {
        if (region.State != Region::States::Available) {
            continue;
        }
        // The turn that uses up the last point still launches nothing, so a zone of 2 holds the
        // region back for two passes. A zone set by a hit in this same end of turn already loses
        // one point here.
        if (region.WarSafeZone > 0) {
            --region.WarSafeZone;
            continue;
        }
        // No owned region to aim at only comes from a damaged save; nothing is launched then.
        if (region.Missile || turn < GameConst::MISSILE_START_WITH || owned.empty() ||
            !(Help::Random().NextDouble() <= GameConst::MISSILE_CHANCE)) {
            continue;
        }
        const Region& target =
            owned.size() == 1
                ? *owned.front()
                : *owned[static_cast<std::size_t>(Help::Random().Next(static_cast<int>(owned.size())))];
        // The constructor reads the launch turn from the current session, so the turn count must
        // already have been raised.
        region.Missile = Missile(region.Id, target.Id);
    }
}

void TurnRules::UpdateFactionsEvents(Region& region) {
    _factionEvents.Run(region);
}

void TurnRules::CheckTurnConditions() {
    _conditions.CheckTurnConditions();
}

}  // namespace Alpha

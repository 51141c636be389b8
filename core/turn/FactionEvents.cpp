/*
 * Moves the factions of a region through their troubles and passions. Run hands a faction with an
 * active trouble to VisitTroubled and one without to VisitUntroubled, and the Next they return
 * decides whether the pass goes on, starts over or ends. The state between passes lives in the
 * factions and in the region's event list, so a change to a trouble usually comes with a matching
 * change to the events. An Assassination or WarDefeat event left on the capital is picked up later
 * by the turn conditions.
 */
#include "core/turn/FactionEvents.hpp"

#include "core/GameConst.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/saturate.hpp"
#include "core/session/GameSession.hpp"
#include "core/turn/ITurnDialogs.hpp"
#include "core/turn/current_session.hpp"
#include "core/world/Region.hpp"
#include "core/world/reputation_pattern.hpp"

#include <array>
#include <cstdint>
#include <memory>

namespace Alpha {

namespace {

using Types = RegionEvent::Types;

void ApplyToAll(Region& region, std::int32_t change) {
    std::array<std::int32_t, 6> pattern;
    pattern.fill(change);
    Help::ApplyReputationPattern(region, pattern, false);
}

bool IsCapital(GameSession& session, const Region& region) {
    return region.Id == session.World().Home().Id;
}

}  // namespace

void FactionEvents::Run(Region& region) {
    const int turn = RequireCurrentSession().Turns();
    for (std::size_t i = 0; i < region.Factions.size();) {
        // Held here: a lost war replaces the region's factions while this one is visited.
        const std::shared_ptr<Faction> faction = region.Factions[i];
        const Next next =
            faction->ActiveTrouble ? VisitTroubled(region, faction, turn) : VisitUntroubled(region, *faction);
        if (next == Next::Stop) {
            return;
        }
        // The reputations have moved, so the factions already passed need another look, and so
        // does this one, whose overflow warning is settled on that later visit. Both restarting
        // branches clear their war or passion first; otherwise the pass would meet it again and
        // could repeat without end.
        if (next == Next::Restart) {
            i = 0;
            continue;
        }
        // After a lost war this still judges the held faction, not the one that took over its
        // index.
        UpdateOverflowWarning(region, *faction);
        ++i;
    }
}

FactionEvents::Next FactionEvents::VisitTroubled(Region& region, const std::shared_ptr<Faction>& held,
                                                 int turn) {
    Faction& faction = *held;
    switch (faction.ActiveTrouble->Type) {
        case FactionTrouble::Types::Attempt:
            return VisitAttempt(region, faction, turn);
        case FactionTrouble::Types::War:
            return VisitWar(region, held);
        case FactionTrouble::Types::Plot:
            // Recovery is tested first, so a plot ends quietly once reputation is above the
            // warning level, even on the turn it would ripen. With a start in turn 10 and a length
            // of 3, turn 13 would be the first to bring war.
            if (faction.Reputation() > GameConst::REPUTATION_WARNING_LEVEL) {
                faction.ActiveTrouble.reset();
                region.RemoveEvent(Types::PlotWarning, faction.Id);
            } else if (turn >= faction.ActiveTrouble->StartedTurn + GameConst::PLOT_LENGTH) {
                faction.StartWar();
                region.RemoveEvent(Types::PlotWarning, faction.Id);
                region.AddEvent(Types::WarStarted, faction.Id);
                region.AddEvent(Types::War, faction.Id);
            }
            return Next::Continue;
    }
    // Reached only when Type holds a value outside the three cases, as each case returns.
    return Next::Continue;
}

FactionEvents::Next FactionEvents::VisitAttempt(Region& region, Faction& faction, int turn) {
    // The term is tested before the reputation, so an attempt whose time is up can no longer
    // strike, however low the reputation is.
    if (turn >= faction.ActiveTrouble->StartedTurn + GameConst::ATTEMPT_LENGTH) {
        region.RemoveEvent(Types::AssassinationWarning, faction.Id);
        faction.ActiveTrouble.reset();
        AchievementProgress::IncreaseBy("Orvan", 1);
        return Next::Continue;
    }
    // The trouble and its warning both stay, so the attempt can still strike on a later visit if
    // the reputation falls before the term ends.
    if (faction.Reputation() > GameConst::REPUTATION_WARNING_LEVEL) {
        return Next::Continue;
    }
    GameSession& session = RequireCurrentSession();
    if (IsCapital(session, region)) {
        if (session.SecurityBought) {
            session.SecurityBought = false;
            Player& player = Player::RealPlayer();
            // The sum is formed in 64 bits so that it cannot overflow before it is narrowed back
            // to an int.
            player.SetSecurityKilled(SaturateToInt32(std::int64_t{player.SecurityKilled()} + 1));
            region.RemoveEvent(Types::AssassinationWarning, faction.Id);
            region.AddEvent(Types::Assassination, faction.Id);
            AchievementProgress::IncreaseBy("StoneWall", 1);
        } else {
            // The warning stays: the turn conditions put the ruler's death before the player.
            region.AddEvent(Types::Assassination, faction.Id);
        }
    } else if (region.MayorLeft > 0) {
        // A mayor takes the blow in place of the buildings: only a region without one is
        // sabotaged.
        region.MayorLeft = 0;
        region.RemoveEvent(Types::AssassinationWarning, faction.Id);
        region.AddEvent(Types::Assassination, faction.Id);
    } else {
        const std::vector<std::shared_ptr<Building>> built = region.Builded();
        // With nothing built there is no index to draw, yet the sabotage event is still reported
        // below.
        if (!built.empty()) {
            // A destroyed jail keeps its prisoners; their terms stand still until it is rebuilt.
            built[static_cast<std::size_t>(Help::Random().Next(static_cast<int>(built.size())))]->SetLevel(0);
        }
        region.RemoveEvent(Types::AssassinationWarning, faction.Id);
        region.AddEvent(Types::Sabotage, faction.Id);
    }
    // A strike ends the attempt whatever it hit, so one attempt strikes at most once.
    faction.ActiveTrouble.reset();
    return Next::Continue;
}

FactionEvents::Next FactionEvents::VisitWar(Region& region, const std::shared_ptr<Faction>& held) {
    Faction& faction = *held;
    // The announcement of the war lasts only until the war is first visited, while the War event
    // stays for as long as it is fought.
    region.RemoveEvent(Types::WarStarted, faction.Id);
    if (faction.Reputation() == 0) {
        if (IsCapital(RequireCurrentSession(), region)) {
            region.AddEvent(Types::WarDefeat, faction.Id);
            // The region is not given up here and the trouble stays set; the WarDefeat event alone
            // tells the turn conditions that the capital fell.
            return Next::Stop;
        }
        // The region drops its factions here, before the dialog is shown, so the dialog gets the
        // held pointer. The handler runs later and therefore captures nothing from this visit.
        region.Lost();
        _dialogs.WarDefeat(held, region, [](DialogResult) {
            Player& player = Player::RealPlayer();
            player.SetRevoltsSucceded(SaturateToInt32(std::int64_t{player.RevoltsSucceded()} + 1));
        });
        return Next::Continue;
    }
    if (faction.Reputation() == GameConst::REPUTATION_MAX_LEVEL) {
        faction.ActiveTrouble.reset();
        faction.ReputationChanges = 0;
        region.RemoveEvent(Types::War, faction.Id);
        region.AddEvent(Types::WarVictory, faction.Id);
        ApplyToAll(region, +1);
        return Next::Restart;
    }
    return Next::Continue;
}

FactionEvents::Next FactionEvents::VisitUntroubled(Region& region, Faction& faction) {
    // The order of the branches is their priority, and at most one applies per visit: an attempt
    // comes before a war, a war before a plot, and a passion is looked at only when none of these
    // begins.
    if (faction.JailedCounter >= 2 && faction.Jailed <= 0) {
        faction.PopularPassion = 0;
        faction.JailedCounter = 0;
        faction.ActiveTrouble = FactionTrouble(FactionTrouble::Types::Attempt);
        region.AddEvent(Types::AssassinationWarning, faction.Id);
    } else if (faction.Reputation() >= GameConst::REPUTATION_MAX_TWICE()) {
        faction.StartWar();
        region.AddEvent(Types::WarStarted, faction.Id);
        region.AddEvent(Types::War, faction.Id);
    } else if (faction.Reputation() < GameConst::REPUTATION_SAFE_ZONE) {
        faction.PopularPassion = 0;
        faction.SetWarnings(SaturateToInt32(std::int64_t{faction.Warnings()} + 1));
        faction.ActiveTrouble = FactionTrouble(FactionTrouble::Types::Plot);
        region.AddEvent(Types::PlotWarning, faction.Id);
    } else if (faction.PopularPassion == GameConst::TURNS_TO_POPULAR_PASSION) {
        // The rivals are set back by 5 so that they do not reach the threshold close behind this
        // faction. The result may be negative: 3 becomes -2.
        for (const std::shared_ptr<Faction>& other : region.Factions) {
            if (other.get() != &faction) {
                other->PopularPassion = SaturateToInt32(std::int64_t{other->PopularPassion} - 5);
            }
        }
        region.AddEvent(Types::PopularPassion, faction.Id);
    } else if (faction.PopularPassion == GameConst::TURNS_TO_POPULAR_PASSION + 1) {
        // The passion went unanswered for a turn.
        faction.PopularPassion = 0;
        // The passion was set to zero before the restart, so the next visit does not punish it a
        // second time. The loss falls on the faction itself as well as on the others.
        region.RemoveEvent(Types::PopularPassion, faction.Id);
        ApplyToAll(region, -1);
        return Next::Restart;
    }
    return Next::Continue;
}

void FactionEvents::UpdateOverflowWarning(Region& region, const Faction& faction) {
    // Both bounds are exclusive: at the upper one an untroubled faction goes to war instead of
    // being warned about. The other branch withdraws a warning once the reputation leaves the
    // zone.
    if (faction.Reputation() > GameConst::OVERFLOW_WARNING_ZONE() &&
        faction.Reputation() < GameConst::REPUTATION_MAX_TWICE()) {
        region.AddEvent(Types::OverflowWarning, faction.Id);
    } else {
        region.RemoveEvent(Types::OverflowWarning, faction.Id);
    }
}

}  // namespace Alpha

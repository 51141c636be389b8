/*
 * Decides after a turn what the player must answer next: rewards first, then the scenario, the
 * loss of the capital, deadly events there and last the empty treasury. A check stops at the first
 * condition that calls for an answer, and the gameplay root's flag blocks further checks while the
 * dialog is open. A handler that settles its condition calls Resume, which checks again from the
 * top, so several conditions are dealt with one after another. The other handlers lead to the end
 * of the game and leave the flag set.
 */
#include "core/turn/TurnConditions.hpp"

#include "core/GameConst.hpp"
#include "core/profile/Player.hpp"
#include "core/saturate.hpp"
#include "core/session/GameSession.hpp"
#include "core/turn/IGameEnd.hpp"
#include "core/turn/IGameplayRoot.hpp"
#include "core/turn/ILeadersLoader.hpp"
#include "core/turn/IMapView.hpp"
#include "core/turn/check_scenario.hpp"
#include "core/turn/current_session.hpp"

#include <cstdint>
#include <memory>

namespace Alpha {

namespace {

constexpr std::int64_t kMoneyPerRescue = 1'000'000;

// The capital's faction an event names; null for an id no faction has (a damaged save).
std::shared_ptr<Faction> FactionOf(Region& region, int factionId) {
    // The id doubles as the index into the factions, so with six of them 5 is the last valid id
    // and 6 gives null.
    if (factionId < 0 || static_cast<std::size_t>(factionId) >= region.Factions.size()) {
        return nullptr;
    }
    return region.Factions[static_cast<std::size_t>(factionId)];
}

}  // namespace

void TurnConditions::CheckTurnConditions() {
    IGameplayRoot& gameplay = _neighbours.Gameplay;
    if (gameplay.TurnConditionsInCheck()) {
        return;
    }
    GameSession& session = RequireCurrentSession();
    ITurnDialogs& dialogs = _neighbours.Dialogs;

    if (session.MapRegionInvaded >= 0) {
        gameplay.SetTurnConditionsInCheck(true);
        dialogs.CreateRegionInvadedReward(GameConst::REGION_INVADED_REWARD, [this](DialogResult) {
            // The handler runs after this call has returned, so it looks the session up again
            // instead of keeping a reference. The mark must be cleared before Resume, or the new
            // check would find it and pay the reward again.
            GameSession& current = RequireCurrentSession();
            current.MapRegionInvaded = -1;
            current.SetMoney(
                SaturateToInt32(std::int64_t{current.Money()} + GameConst::REGION_INVADED_REWARD));
            Resume();
        });
        return;
    }

    if (!session.WorldInvaded && session.World().CheckWorldInvaded()) {
        gameplay.SetTurnConditionsInCheck(true);
        dialogs.ShowWorldDomination();
        dialogs.CreateWorldInvadedReward(GameConst::WORLD_DOMINATION_REWARD, [this](DialogResult) {
            // Set when the dialog closes and before Resume, so that the repeated check does not
            // offer the reward a second time.
            RequireCurrentSession().WorldInvaded = true;
            Player& player = Player::RealPlayer();
            player.SetStarCoins(
                SaturateToInt32(std::int64_t{player.StarCoins()} + GameConst::WORLD_DOMINATION_REWARD));
            Resume();
        });
        return;
    }

    if (session.MapRegionLost >= 0) {
        session.MapRegionLost = -1;
    }

    if (Help::CheckScenario(_neighbours)) {
        return;
    }

    Region& home = session.World().Home();
    if (home.State != Region::States::Owned) {
        gameplay.SetTurnConditionsInCheck(true);
        QueueRevolution(RevolutionReason::LostCapital);
        return;
    }

    if (CheckCapitalEvents(home)) {
        return;
    }
    CheckTreasury(session.Money());
}

bool TurnConditions::CheckCapitalEvents(Region& home) {
    IGameplayRoot& gameplay = _neighbours.Gameplay;
    ITurnDialogs& dialogs = _neighbours.Dialogs;
    for (const RegionEvent& event : home.Events) {
        // Events of other types, and those naming an unknown faction, leave the pointer null and
        // are skipped. The first one that remains wins, and the loop is left at once, so the
        // handlers change the event list only after this walk over it has ended.
        const bool decides =
            event.Type == RegionEvent::Types::WarDefeat || event.Type == RegionEvent::Types::Assassination;
        std::shared_ptr<Faction> faction = decides ? FactionOf(home, event.Faction) : nullptr;
        if (!faction) {
            continue;
        }
        gameplay.SetTurnConditionsInCheck(true);
        if (event.Type == RegionEvent::Types::WarDefeat) {
            // Requested here because this path goes straight to the result screen, without the
            // revolution dialog that would otherwise ask for the scores.
            _neighbours.Leaders.LoadLeadersData();
            dialogs.WarDefeat(std::move(faction), home, [this](DialogResult) {
                Player& player = Player::RealPlayer();
                player.SetRevoltsSucceded(SaturateToInt32(std::int64_t{player.RevoltsSucceded()} + 1));
                _neighbours.GameEnd.EndGame(true);
            });
            return true;
        }
        // Copied before the call, since moving the pointer into an argument may empty it before
        // the handler's captures are evaluated.
        const int factionId = faction->Id;
        dialogs.AssasinationFatal(
            std::move(faction),
            [this, factionId](DialogResult result) {
                if (result != DialogResult::Positive) {
                    QueueRevolution(RevolutionReason::WasKilled);
                    return;
                }
                Region& capital = RequireCurrentSession().World().Home();
                // The Assassination event has to go before Resume, or the next check would ask
                // about the same strike again. The map is redrawn after both removals so that it
                // no longer shows them.
                capital.RemoveEvent(RegionEvent::Types::Assassination, factionId);
                capital.RemoveEvent(RegionEvent::Types::AssassinationWarning, factionId);
                _neighbours.Map.UpdateGameplayData();
                Player& player = Player::RealPlayer();
                player.SetSecurityHired(SaturateToInt32(std::int64_t{player.SecurityHired()} + 1));
                Resume();
            },
            -1);
        return true;
    }
    return false;
}

void TurnConditions::CheckTreasury(int money) {
    // A balance of exactly 0 already counts as empty.
    if (money >= 1) {
        return;
    }
    _neighbours.Gameplay.SetTurnConditionsInCheck(true);
    // Money 0 to -999,999 asks for one million, -1,000,000 for two.
    const std::int64_t multiplier = 1 + (-std::int64_t{money}) / kMoneyPerRescue;
    _neighbours.Dialogs.NoMoney(SaturateToInt32(multiplier), [this, multiplier](DialogResult result) {
        if (result != DialogResult::Positive) {
            QueueRevolution(RevolutionReason::NoMoney);
            return;
        }
        GameSession& session = RequireCurrentSession();
        // The multiplier is the one the dialog offered, while the balance is read afresh. From
        // -1,500,000 it is 2, which leaves 500,000; an unchanged balance always ends above zero,
        // so the next check does not ask again.
        session.SetMoney(SaturateToInt32(std::int64_t{session.Money()} + multiplier * kMoneyPerRescue));
        Resume();
    });
}

void TurnConditions::Resume() {
    // The flag must be cleared first, or the check below would return at once.
    _neighbours.Gameplay.SetTurnConditionsInCheck(false);
    CheckTurnConditions();
}

void TurnConditions::QueueRevolution(RevolutionReason reason) {
    // The flag stays set here, so no further condition is raised while the revolution dialog
    // waits.
    _neighbours.Dialogs.Revolution(reason, [this](DialogResult) { _neighbours.GameEnd.EndGame(true); });
}

}  // namespace Alpha

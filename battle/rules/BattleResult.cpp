/*
 * Applies a finished battle to the world and the profile: the region changes hands or reputation,
 * the session's map markers and the battle counters are updated, and the one-time tutorial flags
 * are used up. Both functions return true only when they have just switched such a flag off, so a
 * later battle returns false while it stays off.
 */
#include "battle/rules/BattleResult.hpp"

#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "core/world/reputation_pattern.hpp"

#include <algorithm>
#include <array>

namespace Alpha {
namespace {

void ShiftReputations(Region& region, std::int32_t change) {
    std::array<std::int32_t, 6> pattern{};
    pattern.fill(change);
    Help::ApplyReputationPattern(region, pattern, false);
}

}  // namespace

bool BattleResult::Win(GameSession& session, Player& profile, const Battle& battle) {
    Region& region = battle.Fought;
    // A forced invasion of a region still owned was a defence, so its reputations rise by 1 and
    // nothing is captured. A forced one of a region not owned takes the other branch.
    if (battle.ForcedInvasion && region.State == Region::States::Owned) {
        ShiftReputations(region, 1);
    } else {
        session.RegionInvadingCount += 1;
        session.MapRegionInvaded = region.ViewId();
        region.Invade();
    }
    // Counted after Invade, so the total reflects the region just taken.
    session.MaxCapturedRegions = std::max(session.MaxCapturedRegions, session.World().GetOwnedRegionsCount());
    profile.SetCardBattlesWon(profile.CardBattlesWon() + 1);
    profile.SetCardBattles(profile.CardBattles() + 1);
    if (battle.HomeInvasionTutorial) {
        ShiftReputations(session.World().Home(), -1);
        return false;
    }
    if (profile.WonWarTutorialEnabled()) {
        profile.SetWonWarTutorialEnabled(false);
        return true;
    }
    return false;
}

bool BattleResult::Loose(GameSession& session, Player& profile, const Battle& battle) {
    Region& region = battle.Fought;
    profile.SetCardBattles(profile.CardBattles() + 1);
    if (battle.HomeInvasionTutorial) {
        // Every word after the tutorial battle says the invaders were beaten back: a lost
        // one keeps the home region and is fought again from its start, lessons and all.
        profile.SetHomeInvasionTutorialStep(0);
        return false;
    }
    // The state is read before Lost is called on the region, so the marker depends on who held it
    // during the battle.
    if (region.State == Region::States::Owned) {
        session.MapRegionLost = region.ViewId();
    }
    region.Lost();
    if (profile.LostWarTutorialEnabled()) {
        profile.SetLostWarTutorialEnabled(false);
        return true;
    }
    return false;
}

}  // namespace Alpha

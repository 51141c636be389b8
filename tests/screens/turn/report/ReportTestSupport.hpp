/*
 * Sets the static row size and resets the shared cross size before each report test, resets the
 * cross size again afterwards so that it does not carry over, and offers helpers for wars and
 * colours.
 */
#pragma once

#include "core/profile/Player.hpp"
#include "core/world/Faction.hpp"
#include "core/world/FactionTrouble.hpp"
#include "platform/engine/Color.hpp"
#include "screens/turn/report/FactionReport.hpp"
#include "screens/turn/report/report_cross_size.hpp"
#include "tests/screens/turn/TurnTestSupport.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {

// A running game with the report rows' metrics set and the rows' tutorials seen.
class ReportFixture : public TurnFixture {
protected:
    explicit ReportFixture(Testing::ScreenShape shape = Testing::DesignShape) : TurnFixture(shape) {
        Help::ResetReportCrossSize();
        FactionReport::Width = 640;
        FactionReport::Height = 100;
        Player& player = Player::RealPlayer();
        player.SetGreenCrossesTutorialEnabled(false);
        player.SetRedCrossesTutorialEnabled(false);
        player.SetRebellionTutorialEnabled(false);
    }
    ~ReportFixture() override { Help::ResetReportCrossSize(); }

    // The reputation is set last, so the faction ends at the given value whatever the war's start
    // leaves there. It also decides the war: 0 is lost and 10 is won.
    static void AtWar(Faction& faction, int reputation) {
        faction.StartWar();
        faction.SetReputation(reputation);
    }
};

// Channels equal, alpha aside.
inline bool SameRgb(platform::Color a, platform::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace Alpha::test

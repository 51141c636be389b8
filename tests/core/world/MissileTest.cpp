/*
 * Checks the arrival turn a Missile works out at launch from the session's turn and the hops
 * between two regions, and that a launch without a session throws.
 */
#include "core/world/Missile.hpp"

#include "platform/io/errors.hpp"
#include "tests/core/world/FakeWorldSession.hpp"

#include <gtest/gtest.h>

namespace Alpha {
namespace {

using Testing::FakeWorldSession;

TEST(MissileTest, FliesThreeTurnsPerHop) {
    FakeWorldSession session;
    struct Case {
        int turn, from, target, hitTurn;
    };
    // Three turns a hop: 20 to 29 is three hops, 15 to 18 one, 40 to 52 four.
    for (const Case& c : {Case{20, 9, 0, 29}, Case{15, 1, 0, 18}, Case{40, 11, 4, 52}}) {
        session.Turn = c.turn;
        const Missile missile(c.from, c.target);
        EXPECT_EQ(missile.Origin, c.from);
        EXPECT_EQ(missile.Target, c.target);
        EXPECT_EQ(missile.LaunchedTurn, c.turn);
        EXPECT_EQ(missile.HitTurn, c.hitTurn);
    }
}

TEST(MissileTest, ALaunchNeedsAGameInProgress) {
    // No FakeWorldSession lives in this test, so no session is current.
    EXPECT_THROW(Missile(1, 0), platform::NullReferenceError);
}

}  // namespace
}  // namespace Alpha

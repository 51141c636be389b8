#include "core/DataBase.hpp"
#include "core/GameSession.hpp"
#include "core/Player.hpp"
#include "core/events/Events.hpp"
#include "core/help/random.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "tests/e2e/ScriptedPlayer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Alpha::Testing {
namespace {

using ::testing::IsEmpty;

// Far beyond any game this player survives; reaching it means the campaign never ended.
constexpr int kTurnLimit = 5'000;

struct CampaignEnd {
    int Turns = 0;
    bool Revolution = false;
    bool Domination = false;
    std::vector<std::uint8_t> SessionBytes;
    std::vector<std::uint8_t> ProfileBytes;
};

// A whole campaign with the shared generator and the player seeded, on a fresh profile; the
// world's invariants are checked after every turn.
CampaignEnd PlayCampaign(std::uint64_t seed) {
    Events::ResetInstance();
    Player::SetRealPlayer(std::make_unique<Player>());
    GameSession::SetCurrent(std::make_unique<GameSession>());
    Help::SetRandom(std::make_unique<RandomGenerator>(seed));
    ScriptedPlayer player(seed + 1);

    GameSession& session = *GameSession::Current();
    while (!player.GameEnded() && !player.WorldDominated() && session.Turns() < kTurnLimit) {
        player.PlayTurn();
        const std::vector<std::string> broken = CheckWorldInvariants(session);
        EXPECT_THAT(broken, IsEmpty()) << "after turn " << session.Turns();
        if (!broken.empty()) {
            break;
        }
    }
    EXPECT_GT(player.Petitions, 0);
    EXPECT_GT(player.Invasions, 0);

    CampaignEnd end;
    end.Turns = session.Turns();
    end.Revolution = player.GameEnded();
    end.Domination = player.WorldDominated();
    platform::BinaryWriter sessionWriter(end.SessionBytes);
    session.Serialize(sessionWriter);
    platform::BinaryWriter profileWriter(end.ProfileBytes);
    Player::RealPlayer().DataRoot().Serialize(profileWriter);

    GameSession::SetCurrent(nullptr);
    Player::SetRealPlayer(nullptr);
    Help::SetRandom(nullptr);
    Events::ResetInstance();
    return end;
}

class CampaignTest : public ::testing::TestWithParam<std::uint64_t> {};

// The seeds give long games, one lost to a revolution and one won by conquest with the
// catalogue as it stands; other content may end them otherwise, but never early or not at all.
TEST_P(CampaignTest, SeededCampaignKeepsTheWorldSoundToItsEndAndRepeatsExactly) {
    const CampaignEnd first = PlayCampaign(GetParam());
    RecordProperty("turns", first.Turns);
    RecordProperty("ending", first.Revolution ? "revolution" : first.Domination ? "domination" : "none");
    EXPECT_GE(first.Turns, 200);
    EXPECT_LT(first.Turns, kTurnLimit);
    EXPECT_TRUE(first.Revolution || first.Domination);

    const CampaignEnd second = PlayCampaign(GetParam());
    EXPECT_EQ(second.Turns, first.Turns);
    EXPECT_EQ(second.Revolution, first.Revolution);
    EXPECT_EQ(second.SessionBytes, first.SessionBytes);
    EXPECT_EQ(second.ProfileBytes, first.ProfileBytes);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CampaignTest, ::testing::Values(2u, 10u));

}  // namespace
}  // namespace Alpha::Testing

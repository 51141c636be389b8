#include "core/events/Events.hpp"
#include "core/petitions/DataBase.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "tests/e2e/ScriptedPlayer.hpp"
#include "tests/support/built_assets.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>
#include <string>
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

// 64-bit FNV-1a: enough to tell two end states apart, and the same on every machine.
std::uint64_t Fingerprint(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

// The pinned end of each seed's campaign, one line per seed: "seed turns session profile"
// with the fingerprints in hex. Two runs in one process agree even when a change of
// floating-point contraction or a reordered draw moves every game; the pinned line catches
// that drift between builds and compilers. REGIME_UPDATE_GOLDEN=1 rewrites the line after an
// intended change of the rules or the content.
class PinnedCampaigns {
public:
    static std::string Path() { return std::string(REGIME_E2E_GOLDEN_DIR) + "/campaigns.txt"; }

    PinnedCampaigns() {
        std::ifstream file(Path());
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream fields(line);
            std::uint64_t seed = 0;
            if (fields >> seed) {
                _lines[seed] = line;
            }
        }
    }
    std::string Line(std::uint64_t seed) const {
        const auto found = _lines.find(seed);
        return found == _lines.end() ? std::string() : found->second;
    }
    void Write(std::uint64_t seed, const std::string& line) {
        _lines[seed] = line;
        std::ofstream file(Path(), std::ios::trunc);
        for (const auto& [_, text] : _lines) {
            file << text << "\n";
        }
    }

private:
    std::map<std::uint64_t, std::string> _lines;
};

std::string EndLine(std::uint64_t seed, const CampaignEnd& end) {
    std::ostringstream line;
    line << seed << ' ' << end.Turns << ' ' << std::hex << std::setw(16) << std::setfill('0')
         << Fingerprint(end.SessionBytes) << ' ' << std::setw(16) << Fingerprint(end.ProfileBytes);
    return line.str();
}

class CampaignTest : public ::testing::TestWithParam<std::uint64_t> {
protected:
    static void SetUpTestSuite() { ::Testing::UseBuiltAssets(); }
};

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

    PinnedCampaigns pinned;
    const std::string line = EndLine(GetParam(), first);
    if (std::getenv("REGIME_UPDATE_GOLDEN") != nullptr) {
        pinned.Write(GetParam(), line);
    }
    EXPECT_EQ(line, pinned.Line(GetParam())) << "the campaign ended otherwise than pinned in " << PinnedCampaigns::Path();
}

INSTANTIATE_TEST_SUITE_P(Seeds, CampaignTest, ::testing::Values(2u, 10u));

}  // namespace
}  // namespace Alpha::Testing

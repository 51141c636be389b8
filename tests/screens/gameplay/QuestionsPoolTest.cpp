/*
 * Checks how petitions are dealt from a small catalogue put in place of the game's data. Each
 * faction has one list for audiences and one for plots, and a draw takes a petition out of its
 * list and notes its id in the session's RemovedQuestions. When a list runs out, its ids are taken
 * off that record and the list is filled again. The catalogue, pool, session and random source are
 * shared static state, so the fixture sets them up and clears them around each test.
 */
#include "screens/gameplay/QuestionsPool.hpp"

#include "core/petitions/DataBase.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "tests/core/ScriptedRandom.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace Alpha::Testing {
namespace {

using Types = Question::Types;

// The text is derived from the id, and ids are unique across factions and kinds, so an id alone
// identifies a petition in the checks.
Question Petition(int id, int faction, Types type) {
    Question q;
    q.Id = id;
    q.Text = "Q" + std::to_string(id);
    q.FactionId = faction;
    q.Type = type;
    return q;
}

// A small catalogue: Police (0) has six audience petitions and two plots, Military (1) one of
// each, People (2) audiences only, and the other factions nothing.
std::vector<Question> Catalogue() {
    std::vector<Question> all;
    for (int id = 1; id <= 6; ++id) {
        all.push_back(Petition(id, 0, Types::Audience));
    }
    all.push_back(Petition(7, 0, Types::Plot));
    all.push_back(Petition(8, 0, Types::Plot));
    all.push_back(Petition(9, 1, Types::Audience));
    all.push_back(Petition(10, 1, Types::Plot));
    all.push_back(Petition(11, 2, Types::Audience));
    all.push_back(Petition(12, 2, Types::Audience));
    return all;
}

// Replaces the shared state for one test and puts it back afterwards.
class QuestionsPoolTest : public ::testing::Test {
protected:
    QuestionsPoolTest() {
        DataBase::ResetInstance();
        // The catalogue is turned into bytes once and kept in the loader, which returns it
        // whatever path is asked for. Resetting the database and the pool around this makes both
        // start from the new data and not from an earlier test's.
        _previous = DataBase::SetAssetLoader([bytes = DataBase::ToBytes(Catalogue())](std::string_view) {
            return std::optional<std::vector<std::uint8_t>>(bytes);
        });
        QuestionsPool::Reset();
        GameSession::SetCurrent(std::make_unique<GameSession>());
        // A fixed seed makes the order of draws the same in every run.
        Help::SetRandom(std::make_unique<RandomGenerator>(7));
    }
    ~QuestionsPoolTest() override {
        Help::SetRandom(nullptr);
        GameSession::SetCurrent(nullptr);
        QuestionsPool::Reset();
        DataBase::SetAssetLoader(std::move(_previous));
        DataBase::ResetInstance();
    }

    // Refers into the current session, so it must not be kept once the session is replaced.
    static std::vector<int>& Removed() { return GameSession::Current()->RemovedQuestions; }

    platform::LogCapture log;

private:
    DataBase::AssetLoader _previous;
};

TEST_F(QuestionsPoolTest, AFactionBringsEveryPetitionOnceThenItsCycleStartsAgain) {
    Removed() = {9};  // an earlier draw of another faction survives the refill
    std::set<int> first;
    for (int i = 0; i < 6; ++i) {
        first.insert(QuestionsPool::PullNewQuestion(0, Types::Audience)->Id);
    }
    EXPECT_EQ(first, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // Six draws and the 9 put in beforehand make 7.
    EXPECT_EQ(Removed().size(), 7u);
    EXPECT_TRUE(QuestionsPool::Questions()[0].empty());

    const int seventh = QuestionsPool::PullNewQuestion(0, Types::Audience)->Id;
    EXPECT_TRUE(first.contains(seventh));
    // The refill dropped ids 1 to 6 from the record but kept 9, which belongs to another faction.
    // The seventh draw then added its own id and left 5 of the 6 petitions in the list.
    EXPECT_EQ(Removed(), (std::vector<int>{9, seventh}));
    EXPECT_EQ(QuestionsPool::Questions()[0].size(), 5u);
}

TEST_F(QuestionsPoolTest, AListOfOneIsDealtWithoutARandomDraw) {
    // Installed with no scripted values, it records the ranges asked for. An empty record shows
    // that no random number was drawn, even for the second pull, which needs a refill.
    ScriptedRandom& random = ScriptedRandom::Install({});
    EXPECT_EQ(QuestionsPool::PullNewQuestion(1, Types::Audience)->Id, 9);
    EXPECT_EQ(QuestionsPool::PullNewQuestion(1, Types::Audience)->Id, 9);
    EXPECT_EQ(QuestionsPool::PullNewQuestion(1, Types::Plot)->Id, 10);
    EXPECT_TRUE(random.Ranges.empty());
}

TEST_F(QuestionsPoolTest, TheTwoKindsAreDealtApart) {
    // Taken as a copy, so that the comparison below is against the state before the draw.
    const auto audiences = QuestionsPool::Questions()[0];
    QuestionsPool::PullNewQuestion(0, Types::Plot);
    EXPECT_EQ(QuestionsPool::Questions()[0], audiences);
    EXPECT_EQ(QuestionsPool::PlotQuestions()[0].size(), 1u);

    const auto plots = QuestionsPool::PlotQuestions()[0];
    QuestionsPool::PullNewQuestion(0, Types::Audience);
    EXPECT_EQ(QuestionsPool::PlotQuestions()[0], plots);
}

TEST_F(QuestionsPoolTest, ADrawnPetitionIsStillFoundByItsIdAndAnUnknownIdRaises) {
    const int id = QuestionsPool::PullNewQuestion(2, Types::Audience)->Id;
    // The lookup by id must also cover petitions already dealt, as this one has left its list; id
    // 33 is not in the catalogue and throws.
    EXPECT_EQ(QuestionsPool::GetQuestionById(id).Id, id);
    EXPECT_EQ(QuestionsPool::GetQuestionById(8).Type, Types::Plot);
    EXPECT_THROW(QuestionsPool::GetQuestionById(33), platform::InvalidOperationError);
}

TEST_F(QuestionsPoolTest, AnEmptyKindFallsBackAndAnEmptyFactionGivesNothingWithoutFailing) {
    // People have no plots: the audience list serves, and says so.
    const auto plot = QuestionsPool::PullNewQuestion(2, Types::Plot);
    ASSERT_TRUE(plot.has_value());
    EXPECT_EQ(plot->FactionId, 2);
    EXPECT_EQ(plot->Type, Types::Audience);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no plot petitions"));

    // Riches have none at all; an id outside the six factions is refused the same way.
    EXPECT_FALSE(QuestionsPool::PullNewQuestion(3, Types::Audience).has_value());
    EXPECT_FALSE(QuestionsPool::PullNewQuestion(3, Types::Plot).has_value());
    // Faction ids run from 0 to 5, so 6 is the first one out of range.
    EXPECT_FALSE(QuestionsPool::PullNewQuestion(6, Types::Audience).has_value());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "has no petitions in the catalogue"));
    // Only the petition dealt for People was recorded; the refused draws left nothing behind.
    EXPECT_EQ(Removed().size(), 1u);
}

}  // namespace
}  // namespace Alpha::Testing

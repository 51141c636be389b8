/*
 * Exercises FBHelper's friends table and score submission against a scripted FacebookSdk. A test
 * fills the SDK with friends and an optional board score, logs in, and then sets the local score
 * on the player's record. Loads finish over engine frames, so the tests step the engine until a
 * callback sets a flag, then read the table from FBHelper's static state. That state outlives a
 * single login, so tests that log in repeatedly reset it between rounds.
 */
#include "services/social/FBHelper.hpp"

#include "tests/services/social/SocialFixture.hpp"

#include <algorithm>

namespace Social::Testing {
namespace {

using Person = platform::sdk::FacebookSdk::Person;

class FriendsTableTest : public SocialFixture {
protected:
    // The SDK is filled before the login so that the login sees it; the local score comes after,
    // because it is written to the record the login leaves. A failed ASSERT returns from this
    // helper alone, and the calling test runs on.
    void LogInWith(std::optional<std::int32_t> boardScore, int localScore, std::vector<Person> friends) {
        Sdk().Friends = std::move(friends);
        Sdk().Me.Score = boardScore;
        LoginAndWait();
        ASSERT_NE(FBHelper::User(), nullptr);
        FBHelper::User()->Score = localScore;
    }
    static std::vector<Person> Friends(const std::vector<std::int32_t>& scores) {
        std::vector<Person> people;
        int n = 0;
        for (const std::int32_t score : scores) {
            ++n;
            people.push_back({"3000" + std::to_string(n), "F" + std::to_string(n), score});
        }
        return people;
    }
};

TEST_F(FriendsTableTest, ThePlayerIsRankedInAndTheTableCappedAtItsLimit) {
    struct Case {
        std::vector<std::int32_t> friends;
        std::optional<std::int32_t> board;
        int local;
        std::vector<std::string> table;
        int scoreAfter;
    };
    // The higher of board and local score should win, and the table should stop at four rows. In
    // the third case board 45 beats local 10, placing the player second behind 50. In the last
    // case local 10 beats board 1, but four friends have at least 20, so the player is off the
    // table while the record still ends at 10.
    const std::vector<Case> cases = {
        {{50, 40, 30, 20, 10, 5}, std::nullopt, 35, {"F1 50", "F2 40", "Alex Player 35", "F3 30"}, 35},
        {{50, 40}, std::nullopt, 35, {"F1 50", "F2 40", "Alex Player 35"}, 35},
        {{50, 40, 30}, 45, 10, {"F1 50", "Alex Player 45", "F2 40", "F3 30"}, 45},
        {{50, 40, 30}, 5, 10, {"F1 50", "F2 40", "F3 30", "Alex Player 10"}, 10},
        {{50, 40, 30, 20}, 45, 10, {"F1 50", "Alex Player 45", "F2 40", "F3 30"}, 45},
        {{50, 40, 30, 20}, 1, 10, {"F1 50", "F2 40", "F3 30", "F4 20"}, 10},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The fixture resets once per test, not per case, so each round has to start both
        // singletons afresh.
        platform::sdk::FacebookSdk::Reset();
        FBHelper::Reset();
        LogInWith(cases[i].board, cases[i].local, Friends(cases[i].friends));
        EXPECT_EQ(LoadLeadersAndWait().ResultCode, FBResultCode::Ok);
        EXPECT_EQ(TableText(), cases[i].table);
        EXPECT_EQ(FBHelper::User()->Score, cases[i].scoreAfter);
    }
}

TEST_F(FriendsTableTest, EqualScoresAreRankedByIdentifierWhateverTheReplysOrder) {
    const std::vector<Person> ascending = {{"30001", "F1", 20}, {"30002", "F2", 20}, {"30003", "F3", 20}};
    for (const std::vector<Person>& friends : {ascending, std::vector<Person>(ascending.rbegin(), ascending.rend())}) {
        platform::sdk::FacebookSdk::Reset();
        FBHelper::Reset();
        LogInWith(std::nullopt, 5, friends);
        EXPECT_EQ(LoadLeadersAndWait().ResultCode, FBResultCode::Ok);
        EXPECT_EQ(TableText(), (std::vector<std::string>{"F1 20", "F2 20", "F3 20", "Alex Player 5"}));
    }
}

TEST_F(FriendsTableTest, TheTableHoldsThePlayersOwnRecord) {
    LogInWith(60, 10, Friends({50}));
    LoadLeadersAndWait();
    ASSERT_NE(FBHelper::Leaders(), nullptr);
    // Board 60 beats the friend's 50, so the player leads. The comparison is of pointers: a copy
    // with equal fields would fail.
    EXPECT_EQ(FBHelper::Leaders()->front(), FBHelper::User());
}

TEST_F(FriendsTableTest, FailuresAndAnEmptyBoardLeaveThePreviousTable) {
    LogInWith(std::nullopt, 10, Friends({50, 40}));
    LoadLeadersAndWait();
    const auto previous = FBHelper::Leaders();
    ASSERT_NE(previous, nullptr);
    // The replies are an empty board, an entry with just a score, an object without data, and
    // cut-off JSON. The first counts as Ok, the others as FormatError, and the table pointer must
    // stay the same for all four.
    for (const char* reply : {"{\"data\":[]}", "{\"data\":[{\"score\":3}]}", "{\"nodata\":1}", "[1,2"}) {
        SCOPED_TRACE(reply);
        Sdk().ScriptedReplies.push_back(reply);
        const FBEventArgs outcome = LoadLeadersAndWait();
        EXPECT_EQ(outcome.ResultCode, std::string(reply) == "{\"data\":[]}" ? FBResultCode::Ok : FBResultCode::FormatError);
        EXPECT_EQ(FBHelper::Leaders(), previous);
    }
    FBHelper::Logout(false);
    const FBEventArgs nobody = LoadLeadersAndWait();
    EXPECT_EQ(nobody.ResultCode, FBResultCode::AuthenticationError);
}

TEST_F(FriendsTableTest, ASecondLoadIsBusyAndReloadsKeepPicturesWithoutNewRequests) {
    LogInWith(std::nullopt, 10, Friends({50, 40}));
    bool firstDone = false;
    FBHelper::LoadLeadersData([&](const FBEventArgs&) { firstDone = true; });
    std::optional<FBEventArgs> second;
    FBHelper::LoadLeadersData([&](const FBEventArgs& args) { second = args; });
    // No frame has been stepped yet, so the refusal must arrive inside the second call itself,
    // while the first load is still pending.
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->ToString(), "FBEventArgs ResultCode = Busy, Message = Operation is already in progress");
    EXPECT_TRUE(StepUntil(firstDone));
    // Extra frames after the load's callback give the picture requests time to go out and be
    // answered before they are counted.
    Step(3);
    const auto pictureRequests = [&] {
        return std::count_if(Sdk().Requests.begin(), Sdk().Requests.end(),
                             [](const std::string& r) { return r.find("/picture") != std::string::npos; });
    };
    const auto picturesBefore = pictureRequests();
    EXPECT_EQ(picturesBefore, 3);  // the player's at login, then each friend's
    for (const FBUserDataPtr& record : *FBHelper::Leaders()) {
        EXPECT_NE(record->Picture, nullptr) << record->Name.value_or("");
    }
    LoadLeadersAndWait();
    Step(3);
    EXPECT_EQ(pictureRequests(), picturesBefore);
}

TEST_F(FriendsTableTest, ScoreSubmission) {
    std::optional<FBEventArgs> refused;
    FBHelper::SubmitUserScore([&](const FBEventArgs& args) { refused = args; });
    // Without a login the refusal has to come synchronously, as no frame is stepped here.
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->ResultCode, FBResultCode::AuthenticationError);

    LogInWith(std::nullopt, 17, Friends({50}));
    bool done = false;
    FBHelper::SubmitUserScore([&](const FBEventArgs& args) {
        EXPECT_TRUE(args.Succeeded());
        done = true;
    });
    EXPECT_TRUE(StepUntil(done));
    EXPECT_EQ(Sdk().Requests.back(), "POST me/scores score=17");
    EXPECT_EQ(Sdk().Me.Score, 17);
}

}  // namespace
}  // namespace Social::Testing

/*
 * Tests the checker that looks through petition questions for missing texts and for reputation
 * changes that are too large. It gets its texts from a small map in the fixture instead of the
 * real text table, and its findings are read both from the returned error count and from the
 * captured log. The cases start from one question without errors and spoil a single aspect of it,
 * so that each count can be traced to its cause.
 */
#include "core/petitions/DBChecker.hpp"

#include "platform/io/Log.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Alpha {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// A small text table: every key of the fixture question has a text unless a test removes it.
class DBCheckerTest : public ::testing::Test {
protected:
    // The lookup answers an absent key with the key itself, and the checker has to take that for a
    // missing text. It reads the fixture's map at each call, so a test may change the texts at any
    // time, but the checker must not outlive the fixture.
    DBChecker MakeChecker() {
        return DBChecker([this](const std::string& key) {
            const auto found = texts.find(key);
            return found == texts.end() ? key : found->second;
        });
    }

    // Sits right on the limit with changes of 4 and -4, and has a mark on one answer only, so even
    // the question without errors covers the boundary and an empty mark.
    static Question Fixture() {
        Question question;
        question.Id = 7;
        question.Text = "Question.Police.7";
        question.Positive = Answer{"Question.Police.7.Yes", 1000, "", {4, -4, 0, 0, 0, 0}};
        question.Negative = Answer{"Question.Police.7.No", -1000, "Result.Test", {0, 0, 0, 0, -4, 4}};
        return question;
    }

    std::map<std::string, std::string> texts = {
        {"Question.Police.7", "Give us cars."},
        {"Question.Police.7.Yes", "Buy them"},
        {"Question.Police.7.No", "Walk"},
        {"Result.Test", "A mark"},
        {"Game.YesAnswer", "Yes"},
        {"Game.NoAnswer", "No"},
    };
    LogCapture log;
};

TEST_F(DBCheckerTest, ACompleteQuestionWithinBoundsHasNoErrors) {
    // Exactly two entries are expected, the opening line and the summary, so a question without
    // errors adds no line of its own.
    EXPECT_EQ(MakeChecker().Check({Fixture()}), 0);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "Checking 1 questions...");
    EXPECT_EQ(log.Entries()[1].message, "Questions checked. Errors: 0");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(DBCheckerTest, EachMissingTextCountsOnceAndIsNamed) {
    for (const std::string key :
         {"Question.Police.7", "Question.Police.7.Yes", "Question.Police.7.No", "Result.Test"}) {
        SCOPED_TRACE(key);
        // The copy puts the removed text back after each round, so exactly one key is missing at a
        // time and the expected count stays 1.
        auto table = texts;
        texts.erase(key);
        log.Clear();
        EXPECT_EQ(MakeChecker().CheckQuestion(Fixture()), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missed string: " + key));
        texts = table;
    }
}

// The map has no entry for "Yes" or "No" themselves, only for the Game keys. Looking these two up
// like other texts would give two errors instead of none.
TEST_F(DBCheckerTest, AnEmptyMarkAndTheGenericAnswerTextsAreNotLookedUp) {
    Question question = Fixture();
    question.Negative.Mark.clear();
    question.Positive.Text = "Yes";
    question.Negative.Text = "No";
    EXPECT_EQ(MakeChecker().CheckQuestion(question), 0);
}

TEST_F(DBCheckerTest, AReputationBeyondFourIsOneErrorPerQuestion) {
    struct Case {
        std::array<std::int32_t, 6> positive;
        std::array<std::int32_t, 6> negative;
        int errors;
    };
    // The limit is inclusive: 4 and -4 pass, 5 and -5 do not. The last case breaks it four times
    // over both answers (9, -9, 5 and -100) and still counts as one error.
    const std::vector<Case> cases = {
        {{4, -4, 4, -4, 4, -4}, {0, 0, 0, 0, 0, 0}, 0},
        {{5, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 1},
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, -5}, 1},
        {{9, -9, 0, 0, 0, 0}, {0, 0, 5, 0, 0, -100}, 1},
    };
    for (const auto& c : cases) {
        Question question = Fixture();
        question.Positive.Reputation = c.positive;
        question.Negative.Reputation = c.negative;
        log.Clear();
        EXPECT_EQ(MakeChecker().CheckQuestion(question), c.errors);
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<std::size_t>(c.errors));
    }
    // The log was cleared before each case, so this warning belongs to the last one. It quotes the
    // question's text as looked up, not its key.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Question 7: \"Give us cars.\" have reputation changes more than 4!"));
}

// The first question adds 0, the unknown text key adds 1 and the change of -7 adds 1, which makes
// 2.
TEST_F(DBCheckerTest, TheErrorsOfAllQuestionsAreSummed) {
    Question missing = Fixture();
    missing.Text = "Question.Police.8";
    Question wild = Fixture();
    wild.Positive.Reputation[2] = -7;
    EXPECT_EQ(MakeChecker().Check({Fixture(), missing, wild}), 2);
    EXPECT_EQ(log.Entries().front().message, "Checking 3 questions...");
    EXPECT_EQ(log.Entries().back().message, "Questions checked. Errors: 2");
}

}  // namespace
}  // namespace Alpha

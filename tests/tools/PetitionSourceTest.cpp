/*
 * Checks how petition source text becomes questions. Each record names its text key and type, then
 * gives the positive and the negative answer after bars, each with a cost, a result and six
 * reputation changes. Good text returns the questions in the order written; a malformed line
 * throws a FormatError that names the source and the line.
 */
#include "tools/PetitionSource.hpp"

#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools {
namespace {

using Alpha::Answer;
using Alpha::Question;

TEST(PetitionSourceTest, ReadsRecordsInOrderWithTheKeysOfTheScheme) {
    const auto questions = PetitionSource::Parse(
        "# a comment\n"
        "\n"
        "Question.Mafia.12  Audience | 1_250_000 Result.Crook +1 -2 0 +3 -4 4 | -300 - 0 0 0 0 0 -1\r\n"
        "  Question.Police.3 Plot | 0 - -1 -1 -1 -1 -1 -1 | +300_000 - 1 0 0 0 0 0\n",
        "test.txt");
    ASSERT_EQ(questions.size(), 2u);
    const Question& first = questions[0];
    EXPECT_EQ(first.Id, 12);
    // The faction's name in the key becomes a number: Mafia is 5 here and Police 0 below.
    EXPECT_EQ(first.FactionId, 5);
    EXPECT_EQ(first.Type, Question::Types::Audience);
    EXPECT_EQ(first.Text, "Question.Mafia.12");
    // The answers' text keys are the question's own with .Yes or .No added. Underscores only group
    // digits, so 1_250_000 is 1250000, and a lone "-" means no result.
    EXPECT_EQ(first.Positive,
              (Answer{"Question.Mafia.12.Yes", 1250000, "Result.Crook", {1, -2, 0, 3, -4, 4}}));
    EXPECT_EQ(first.Negative, (Answer{"Question.Mafia.12.No", -300, "", {0, 0, 0, 0, 0, -1}}));
    EXPECT_EQ(questions[1].FactionId, 0);
    EXPECT_EQ(questions[1].Type, Question::Types::Plot);
    EXPECT_EQ(questions[1].Negative.Cost, 300000);
}

TEST(PetitionSourceTest, RejectsMalformedLinesNamingTheLine) {
    const std::string good = "Question.People.1 Audience | 0 - 0 0 0 0 0 0 | 0 - 0 0 0 0 0 0\n";
    struct Case {
        const char* line;
        const char* says;
    };
    // The last row gives Police the number 1 already held by People: numbers must be unique across
    // factions. The cost 9999999999 is beyond a signed 32-bit integer.
    const std::vector<Case> cases = {
        {"Question.People.2 Audience | 0 - 0 0 0 0 0 0", "three parts"},
        {"Question.Peeple.2 Audience | 0 - 0 0 0 0 0 0 | 0 - 0 0 0 0 0 0", "unknown faction"},
        {"Petition.People.2 Audience | 0 - 0 0 0 0 0 0 | 0 - 0 0 0 0 0 0", "text key"},
        {"Question.People.x2 Audience | 0 - 0 0 0 0 0 0 | 0 - 0 0 0 0 0 0", "positive number"},
        {"Question.People.0 Audience | 0 - 0 0 0 0 0 0 | 0 - 0 0 0 0 0 0", "tutorial"},
        {"Question.People.2 Meeting | 0 - 0 0 0 0 0 0 | 0 - 0 0 0 0 0 0", "Audience or Plot"},
        {"Question.People.2 Audience Plot | 0 - 0 0 0 0 0 0 | 0 - 0 0 0 0 0 0", "nothing else"},
        {"Question.People.2 Audience | 0 - 0 0 0 0 0 | 0 - 0 0 0 0 0 0", "six changes"},
        {"Question.People.2 Audience | 0 - 0 0 0 0 0 0 | 12k - 0 0 0 0 0 0", "a cost"},
        {"Question.People.2 Audience | 1__0 - 0 0 0 0 0 0 | 0 - 0 0 0 0 0 0", "a cost"},
        {"Question.People.2 Audience | 9999999999 - 0 0 0 0 0 0 | 0 - 0 0 0 0 0 0", "a cost"},
        {"Question.People.2 Audience | 0 - 0 0 0 ++1 0 0 | 0 - 0 0 0 0 0 0", "reputation change"},
        {"Question.Police.1 Audience | 0 - 0 0 0 0 0 0 | 0 - 0 0 0 0 0 0", "used twice"},
    };
    for (const auto& c : cases) {
        try {
            PetitionSource::Parse(good + c.line + "\n", "src.txt");
            // Reached only when the parser accepted the line.
            ADD_FAILURE() << c.line;
        } catch (const platform::FormatError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with("src.txt:2: ")) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace tools

// The shipped catalogue and the English text table, as the build makes them.

#include "core/petitions/DBChecker.hpp"
#include "core/petitions/DataBase.hpp"
#include "platform/io/Log.hpp"
#include "platform/localization/Localization.hpp"
#include "tests/support/built_texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Alpha {
namespace {

// The position in this list is the faction number stored in the questions, so the order must not
// change: 0 is Police and 5 is Mafia.
const std::vector<std::string> kFactionKeys = {"Police", "Military",       "People",
                                               "Riches", "RightDefenders", "Mafia"};

class PetitionContentTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, because the cases only read the texts and the catalogue.
    static void SetUpTestSuite() {
        ::Testing::UseBuiltTexts();
        ::Testing::UseBuiltAssets();
    }
    // Drops both shared instances, so that later suites in the same process do not find this
    // content already loaded.
    static void TearDownTestSuite() {
        DataBase::ResetInstance();
        platform::Localization::ResetInstance();
    }

    // An empty text counts as missing, so a key that exists with nothing behind it fails as well.
    static bool HasText(const std::string& key) {
        return !platform::Localization::Instance().GetText(key).empty();
    }
    // Refers into the shared catalogue, so the result is valid only until the instance is reset.
    static const std::vector<Question>& Questions() { return DataBase::Instance().Questions; }
};

TEST_F(PetitionContentTest, TheCheckerFindsNoErrors) {
    // An empty catalogue would have no errors either, so it has to be ruled out first. This call
    // also loads the catalogue before the log capture begins, which leaves only the checker's own
    // messages in it.
    ASSERT_FALSE(Questions().empty());
    platform::LogCapture log;
    EXPECT_EQ(DBChecker().Check(Questions()), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
}

TEST_F(PetitionContentTest, EveryKeyTheRulesUseHasAText) {
    // The keys are spelled out or put together here, independently of the text table, so a key
    // that is renamed or dropped there shows up as missing.
    std::vector<std::string> keys = {
        "Game.YesAnswer", "Game.NoAnswer", "Result.Nothing", "Actions.Cataclysm", "Actions.Plague",
        "Action.Plot", "Actions.War", "Actions.Attempt", "OilDerricks.Hint", "Jail.Hint", "Bank.Hint",
        "Agitprop.Hint",
        // Turn conditions and their dialogs.
        "Action.Revolution", "Revolution.Text", "Revolution.TextNoMoney", "Revolution.TextWasKilled",
        "Revolution.TextLostCapital", "Revolution.Result", "War.DefeatTitle", "War.DefeatText",
        "Action.Attempt", "Attempt.HomeTextYou", "Manage.HireSecurity", "Message.No", "NoMoney.Title",
        "NoMoney.Text", "RewardDialog.RegionInvadedCaption", "RewardDialog.RegionInvadedText",
        "RewardDialog.WorldInvadedCaption", "RewardDialog.WorldInvadedText", "Scenario.Win",
        "Battle.LooseTitle", "Scenario.Loose"};
    // The English plural forms of the buildings' numerals.
    for (const std::string word : {"Building.Jail", "Building.Turn", "Building.Cross"}) {
        // Makes pairs such as "Building.JailOne" and "Building.JailMany".
        keys.push_back(word + "One");
        keys.push_back(word + "Many");
    }
    for (const auto& faction : kFactionKeys) {
        keys.push_back("Fractions." + faction);
        for (int who = 0; who < 5; ++who) {
            // Five texts for each faction, for instance "Faction.Police0" to "Faction.Police4".
            keys.push_back("Faction." + faction + std::to_string(who));
        }
    }
    // Regions are numbered 0 to 12, and each needs a text under both key forms.
    for (int region = 0; region < 13; ++region) {
        keys.push_back("Region.Name" + std::to_string(region));
        keys.push_back("Region.ForName" + std::to_string(region));
    }
    // Scenario id and comic slide count.
    for (const auto& [id, slides] : std::map<int, int>{{-1, 0}, {0, 3}, {1, 4}}) {
        // The id goes into the key with its sign, so -1 gives "Scenario-1.Name". That scenario has
        // no slides, while id 1 needs "Scenario1.Comix0" to "Scenario1.Comix3".
        const std::string prefix = "Scenario" + std::to_string(id);
        for (const char* part : {".Name", ".Description", ".Task"}) {
            keys.push_back(prefix + part);
        }
        for (int slide = 0; slide < slides; ++slide) {
            keys.push_back(prefix + ".Comix" + std::to_string(slide));
        }
    }
    for (const auto& key : keys) {
        // Does not stop at the first failure, so one run lists all the missing keys.
        EXPECT_TRUE(HasText(key)) << key;
    }
}

TEST_F(PetitionContentTest, EveryFactionHasEnoughPetitionsOfBothKinds) {
    std::map<std::pair<int, Question::Types>, int> counts;
    std::set<int> ids;
    for (const auto& question : Questions()) {
        // Stops the case on a bad faction, because the number is used below as an index into the
        // list of names.
        ASSERT_TRUE(question.FactionId >= 0 && question.FactionId < 6) << question.Id;
        ++counts[{question.FactionId, question.Type}];
        // The insertion reports false for an id already seen. Ids must be unique over the whole
        // catalogue, not just within a faction.
        EXPECT_TRUE(ids.insert(question.Id).second) << "id " << question.Id << " twice";
        // Ties the text key to the other two fields: faction 0 with id 7 must have
        // "Question.Police.7".
        EXPECT_EQ(question.Text,
                  "Question." + kFactionKeys[question.FactionId] + "." + std::to_string(question.Id));
    }
    for (int faction = 0; faction < 6; ++faction) {
        // A pair that never occurred is created with 0 by the map's index operator and so fails
        // the minimum. The extra parentheses keep the macro from splitting its argument at the
        // comma inside the braces.
        EXPECT_GE((counts[{faction, Question::Types::Audience}]), 12) << kFactionKeys[faction];
        EXPECT_GE((counts[{faction, Question::Types::Plot}]), 5) << kFactionKeys[faction];
    }
}

// Each answer to an audience needs at least one gain and one loss in reputation, so a row of zeros
// or of gains alone fails. Plot questions are not held to this.
TEST_F(PetitionContentTest, AudienceAnswersAreRealChoices) {
    int costs = 0;
    int incomes = 0;
    for (const auto& question : Questions()) {
        if (question.Type != Question::Types::Audience) {
            continue;
        }
        for (const Answer* answer : {&question.Positive, &question.Negative}) {
            const auto& changes = answer->Reputation;
            EXPECT_TRUE(std::ranges::any_of(changes, [](int c) { return c > 0; }) &&
                        std::ranges::any_of(changes, [](int c) { return c < 0; }))
                << answer->Text << " must help some factions and hurt others";
            // Counts answers by the sign of their cost; a cost of 0 counts on neither side. The
            // catalogue as a whole must contain both signs, though no single question has to.
            costs += answer->Cost > 0 ? 1 : 0;
            incomes += answer->Cost < 0 ? 1 : 0;
        }
    }
    EXPECT_GT(costs, 0);
    EXPECT_GT(incomes, 0);
}

TEST_F(PetitionContentTest, ThePetitionsTheAchievementsCountExist) {
    // The achievements count answers by petition id: yes by the id, no by minus the id.
    for (const int id : {1096, 1097, 1098, 1099, 1100, 1101, 1250, 2210, 2218, 1383, 1478, 1160}) {
        // Searches by the id member through a projection; reaching the end means that the id is
        // gone. Renumbering one of these petitions in the catalogue therefore fails here.
        EXPECT_NE(std::ranges::find(Questions(), id, &Question::Id), Questions().end()) << id;
    }
}

}  // namespace
}  // namespace Alpha

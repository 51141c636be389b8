/*
 * Tests the petition catalogue on two levels. The layout cases turn bytes into questions and back
 * without any asset, which fixes the order and width of the fields. The fixture cases go through
 * the shared instance with a loader that serves bytes from memory, and check when the asset is
 * requested, that it is kept after a good load, and that a failed load leaves nothing behind and
 * can be tried again.
 */
#include "core/petitions/DataBase.hpp"

#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Alpha {
namespace {

// Fills in costs and reputations of both signs and leaves the negative answer's mark empty, so a
// round trip also covers negative numbers and empty strings.
Question MakeQuestion(std::int32_t id, std::int32_t faction, Question::Types type) {
    Question question;
    question.Id = id;
    question.Text = "Question.Test." + std::to_string(id);
    question.FactionId = faction;
    question.Type = type;
    question.Positive = Answer{question.Text + ".Yes", 250000, "Result.Test", {1, -2, 3, -4, 0, 2}};
    question.Negative = Answer{question.Text + ".No", -120000, "", {-1, 0, 0, 4, -3, 1}};
    return question;
}

// Serves asset bytes from memory and counts the requests, so the tests see when the catalogue
// goes back to its asset.
class DataBaseTest : public ::testing::Test {
protected:
    // The reset comes first, since a catalogue kept from an earlier case would stop the loader
    // from being asked. The lambda reads the asset member at each request, so a case can swap the
    // bytes between two uses.
    void SetUp() override {
        DataBase::ResetInstance();
        _previous = DataBase::SetAssetLoader(
            [this](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
                ++requests;
                requestedName = std::string(name);
                return asset;
            });
    }
    void TearDown() override {
        // The loader in place refers to this fixture, so the earlier one has to come back before
        // the fixture is gone. The reset then drops the catalogue made from test bytes.
        DataBase::SetAssetLoader(std::move(_previous));
        DataBase::ResetInstance();
    }

    // Has no value until a case sets one, which stands for an asset that does not exist; an empty
    // vector is an asset without bytes.
    std::optional<std::vector<std::uint8_t>> asset;
    int requests = 0;
    std::string requestedName;

private:
    DataBase::AssetLoader _previous;
};

TEST(DataBaseLayoutTest, ReadsTheAnswerMarkBeforeItsCostAndIgnoresTheLeadingWords) {
    // Two arbitrary leading words, one question, then bytes that must not be read.
    const std::vector<std::uint8_t> bytes = {
        0xEF, 0xBE, 0xAD, 0xDE, 0x07, 0x00, 0x00, 0x00,  // ignored words
        0x01, 0x00, 0x00, 0x00,                          // count
        0x2A, 0x00, 0x00, 0x00,                          // Id 42
        0x01, 'Q',                                       // Text
        0x05, 0x00, 0x00, 0x00,                          // FactionId 5
        0x01, 0x00, 0x00, 0x00,                          // Type Plot
        0x01, 'Y',  0x01, 'M',                           // yes: Text, Mark
        0x10, 0x27, 0x00, 0x00,                          // yes: Cost 10000
        0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 'N',  0x00,  // no: Text, empty Mark
        0xF0, 0xD8, 0xFF, 0xFF,                                                        // no: Cost -10000
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFC, 0xFF, 0xFF, 0xFF, 0x99, 0x99,  // trailing bytes
    };
    // Numbers are four bytes with the lowest first: 10 27 00 00 is 0x2710, or 10000, and F0 D8 FF
    // FF is -10000. Reading the cost before the mark would take the mark's length and letter for
    // part of a number. The two trailing bytes are left unread, without an error.
    const auto base = DataBase::FromBytes(bytes);
    ASSERT_EQ(base.Questions.size(), 1u);
    const Question& question = base.Questions[0];
    EXPECT_EQ(question.Id, 42);
    EXPECT_EQ(question.Text, "Q");
    EXPECT_EQ(question.FactionId, 5);
    EXPECT_EQ(question.Type, Question::Types::Plot);
    EXPECT_EQ(question.Positive, (Answer{"Y", 10000, "M", {1, -1, 0, 0, 0, 4}}));
    EXPECT_EQ(question.Negative, (Answer{"N", -10000, "", {0, 0, 0, 0, 0, -4}}));
}

// The ids 30, 10, 20 are out of order on purpose: sorting on either way would break the
// comparison.
TEST(DataBaseLayoutTest, WritesWhatItReadsInFileOrder) {
    const std::vector<Question> questions = {MakeQuestion(30, 2, Question::Types::Audience),
                                             MakeQuestion(10, 0, Question::Types::Plot),
                                             MakeQuestion(20, 5, Question::Types::Audience)};
    EXPECT_EQ(DataBase::FromBytes(DataBase::ToBytes(questions)).Questions, questions);
}

TEST(DataBaseLayoutTest, ACountOfZeroOrBelowGivesAnEmptyCatalogue) {
    for (const std::int32_t count : {0, -3}) {
        // Twelve bytes are the two ignored words and the count, which starts at offset 8. For -3
        // the low byte is 0xFD and the other three are 0xFF; taken as unsigned, that would ask for
        // some four billion questions.
        std::vector<std::uint8_t> bytes(12, 0);
        bytes[8] = static_cast<std::uint8_t>(count);
        bytes[9] = bytes[10] = bytes[11] = count < 0 ? 0xFF : 0x00;
        EXPECT_TRUE(DataBase::FromBytes(bytes).Questions.empty()) << count;
    }
}

TEST_F(DataBaseTest, InstanceReadsTheAssetOnceAndKeepsIt) {
    asset = DataBase::ToBytes({MakeQuestion(1, 0, Question::Types::Audience)});
    EXPECT_EQ(DataBase::Instance().Questions.size(), 1u);
    // Replaces the asset with an empty catalogue. The size stays 1 and the loader has been asked
    // once, so the second use did not read again.
    asset = DataBase::ToBytes({});
    EXPECT_EQ(DataBase::Instance().Questions.size(), 1u);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(requestedName, "petitiondb");
}

TEST_F(DataBaseTest, AMissingAssetFailsNamingItAndTheNextUseTriesAgain) {
    try {
        DataBase::Instance();
        FAIL() << "a missing catalogue must fail";
    } catch (const platform::IOError& error) {
        EXPECT_NE(std::string(error.what()).find("\"petitiondb\""), std::string::npos) << error.what();
    }
    // The failed attempt must not leave an empty instance behind. The second use asks the loader
    // again, which makes two requests, and succeeds now that the asset is there.
    asset = DataBase::ToBytes({MakeQuestion(1, 0, Question::Types::Audience)});
    EXPECT_EQ(DataBase::Instance().Questions.size(), 1u);
    EXPECT_EQ(requests, 2);
}

// Tries each proper prefix of a valid file, from no bytes at all to one byte short, so that the
// cut falls inside each kind of field. Each round also depends on the one before having kept
// nothing, since a kept instance would be returned without reading.
TEST_F(DataBaseTest, ATruncatedAssetFailsAtEveryCutAndKeepsNothing) {
    const auto whole = DataBase::ToBytes(
        {MakeQuestion(1, 0, Question::Types::Audience), MakeQuestion(2, 3, Question::Types::Plot)});
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        asset = std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        try {
            DataBase::Instance();
            ADD_FAILURE() << "cut at " << cut << " was read";
        } catch (const std::runtime_error& error) {
            // Short data, or a string whose length now points past the end.
            EXPECT_TRUE(dynamic_cast<const platform::EndOfStreamError*>(&error) ||
                        dynamic_cast<const platform::FormatError*>(&error))
                << error.what();
            EXPECT_NE(std::string(error.what()).find("petitiondb"), std::string::npos) << error.what();
        }
    }
    // After all the failures the complete bytes load normally.
    asset = whole;
    EXPECT_EQ(DataBase::Instance().Questions.size(), 2u);
}

TEST_F(DataBaseTest, AStringLengthPastTheEndFailsAsMalformed) {
    auto bytes = DataBase::ToBytes({MakeQuestion(1, 0, Question::Types::Audience)});
    // Offset 16 follows from the layout: 8 bytes of ignored words, 4 of count and 4 of the
    // question's id.
    bytes[16] = 0xFF;  // the first question's text length now runs on into its letters
    asset = bytes;
    EXPECT_THROW(DataBase::Instance(), platform::FormatError);
}

}  // namespace
}  // namespace Alpha

#pragma once

#include <vector>

#include "core/petitions/Question.hpp"

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace Alpha {

// Reads and writes the petition records of the catalogue asset. The game only reads; the
// writing half is the catalogue compiler's and keeps the layout in this one place.
//
// A question: i32 Id, string Text, i32 FactionId, i32 Type, answer Positive, answer Negative.
// An answer: string Text, string Mark, i32 Cost, six i32 of Reputation (the mark comes before
// the cost). Short data raises EndOfStreamError, a bad string prefix FormatError.
class Serializer {
public:
    // An i32 count, then that many questions; a negative count reads none.
    static std::vector<Question> DeserializeQuestions(platform::BinaryReader& reader);
    static Question DeserializeQuestion(platform::BinaryReader& reader);
    static Answer DeserializeAnswer(platform::BinaryReader& reader);

    static void SerializeQuestions(platform::BinaryWriter& writer, const std::vector<Question>& questions);
    static void SerializeQuestion(platform::BinaryWriter& writer, const Question& question);
    static void SerializeAnswer(platform::BinaryWriter& writer, const Answer& answer);
};

}  // namespace Alpha

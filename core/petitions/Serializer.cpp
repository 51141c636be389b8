/*
 * Turns questions and answers into a flat byte sequence and back, field by field. The list
 * functions handle the count and call the question functions, which in turn call the answer
 * functions twice, positive first. The bytes carry no field names or tags, so each reading
 * function has to mirror its writing twin in order and width.
 */
#include "core/petitions/Serializer.hpp"

#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"

namespace Alpha {

std::vector<Question> Serializer::DeserializeQuestions(platform::BinaryReader& reader) {
    const std::int32_t count = reader.ReadInt32();
    std::vector<Question> questions;
    // No reserve from the count: a damaged count must fail on the missing bytes, not on a
    // huge allocation.
    for (std::int32_t i = 0; i < count; ++i) {
        questions.push_back(DeserializeQuestion(reader));
    }
    return questions;
}

Question Serializer::DeserializeQuestion(platform::BinaryReader& reader) {
    Question question;
    // One statement per field keeps the reads in layout order; as arguments of a single call their
    // order would be unspecified.
    question.Id = reader.ReadInt32();
    question.Text = reader.ReadString();
    question.FactionId = reader.ReadInt32();
    // The cast does not check the range, so a stored 7 stays 7 and is written back as 7.
    question.Type = static_cast<Question::Types>(reader.ReadInt32());
    question.Positive = DeserializeAnswer(reader);
    question.Negative = DeserializeAnswer(reader);
    return question;
}

Answer Serializer::DeserializeAnswer(platform::BinaryReader& reader) {
    Answer answer;
    answer.Text = reader.ReadString();
    answer.Mark = reader.ReadString();
    answer.Cost = reader.ReadInt32();
    // The number of changes is not in the data: the array size sets it, so another FactionCount
    // would shift everything read after this answer.
    for (auto& change : answer.Reputation) {
        change = reader.ReadInt32();
    }
    return answer;
}

void Serializer::SerializeQuestions(platform::BinaryWriter& writer, const std::vector<Question>& questions) {
    writer.WriteInt32(static_cast<std::int32_t>(questions.size()));
    for (const auto& question : questions) {
        SerializeQuestion(writer, question);
    }
}

void Serializer::SerializeQuestion(platform::BinaryWriter& writer, const Question& question) {
    writer.WriteInt32(question.Id);
    writer.WriteString(question.Text);
    writer.WriteInt32(question.FactionId);
    writer.WriteInt32(static_cast<std::int32_t>(question.Type));
    SerializeAnswer(writer, question.Positive);
    SerializeAnswer(writer, question.Negative);
}

void Serializer::SerializeAnswer(platform::BinaryWriter& writer, const Answer& answer) {
    writer.WriteString(answer.Text);
    writer.WriteString(answer.Mark);
    writer.WriteInt32(answer.Cost);
    for (const auto change : answer.Reputation) {
        writer.WriteInt32(change);
    }
}

}  // namespace Alpha

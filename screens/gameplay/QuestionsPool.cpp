/*
 * Draws petitions at random without repeats until a faction's list for that kind runs out, then
 * refills it. PullNewQuestion picks the list and falls back from plots to audiences; Pull does the
 * refill, the draw and the note in the running game's RemovedQuestions. The lists live in two
 * function-local statics filled on first access, so a draw changes them for every later caller
 * until Reset.
 */
#include "screens/gameplay/QuestionsPool.hpp"

#include "core/petitions/DataBase.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>
#include <string>

namespace Alpha {
namespace {

std::optional<QuestionsPool::Lists>& AudienceLists() {
    static std::optional<QuestionsPool::Lists> lists;
    return lists;
}

std::optional<QuestionsPool::Lists>& PlotLists() {
    static std::optional<QuestionsPool::Lists> lists;
    return lists;
}

}  // namespace

QuestionsPool::Lists& QuestionsPool::Questions() {
    auto& lists = AudienceLists();
    if (!lists) {
        lists.emplace();
        for (int faction = 0; faction < FactionCount; ++faction) {
            (*lists)[faction] = FactionQuestions(faction, Question::Types::Audience);
        }
    }
    return *lists;
}

QuestionsPool::Lists& QuestionsPool::PlotQuestions() {
    auto& lists = PlotLists();
    if (!lists) {
        lists.emplace();
        for (int faction = 0; faction < FactionCount; ++faction) {
            (*lists)[faction] = FactionQuestions(faction, Question::Types::Plot);
        }
    }
    return *lists;
}

std::optional<Question> QuestionsPool::PullNewQuestion(int factionId, Question::Types type) {
    // Checked before the number is used as an index into the fixed arrays.
    if (factionId < 0 || factionId >= FactionCount) {
        platform::Log::Error("No petitions for faction " + std::to_string(factionId) + ": there is no such faction");
        return std::nullopt;
    }
    if (type == Question::Types::Plot) {
        if (auto plot = Pull(PlotQuestions()[factionId], factionId, type)) {
            return plot;
        }
        platform::Log::Error("Faction " + std::to_string(factionId) +
                             " has no plot petitions; an audience petition is drawn instead");
    }
    // The kind passed is Audience even when a plot was asked for, so a refill puts audience
    // petitions into the audience list.
    auto audience = Pull(Questions()[factionId], factionId, Question::Types::Audience);
    if (!audience) {
        platform::Log::Error("Faction " + std::to_string(factionId) + " has no petitions in the catalogue");
    }
    return audience;
}

std::optional<Question> QuestionsPool::Pull(std::vector<Question>& list, int factionId, Question::Types type) {
    GameSession* session = GameSession::Current();
    // The refill happens on the draw after the last petition, not when that one is taken. With
    // three petitions the fourth draw brings back all three, drops their ids from RemovedQuestions
    // and then adds the drawn one again, so the last petition of one round can also be the first
    // of the next.
    if (list.empty()) {
        list = FactionQuestions(factionId, type);
        // The faction's cycle of this kind starts again: its old draws are forgotten.
        if (session != nullptr) {
            std::erase_if(session->RemovedQuestions, [&list](int id) {
                return std::any_of(list.begin(), list.end(), [id](const Question& q) { return q.Id == id; });
            });
        }
    }
    if (list.empty()) {
        return std::nullopt;
    }
    const int index = list.size() == 1 ? 0 : Help::Random().Next(static_cast<int>(list.size()));
    // Copied before the erase, which removes the list's own entry.
    Question drawn = list[static_cast<std::size_t>(index)];
    list.erase(std::find(list.begin(), list.end(), drawn));
    if (session != nullptr) {
        session->RemovedQuestions.push_back(drawn.Id);
    }
    return drawn;
}

const Question& QuestionsPool::GetQuestionById(int id) {
    const auto& all = DataBase::Instance().Questions;
    const auto found = std::find_if(all.begin(), all.end(), [id](const Question& q) { return q.Id == id; });
    if (found == all.end()) {
        throw platform::InvalidOperationError("The petition catalogue holds no petition " + std::to_string(id));
    }
    // The reference points into the catalogue itself; the lists of undrawn petitions are neither
    // read nor changed.
    return *found;
}

void QuestionsPool::Reset() {
    // References handed out earlier by Questions or PlotQuestions dangle after this. The session's
    // RemovedQuestions stay as they are.
    AudienceLists().reset();
    PlotLists().reset();
}

std::vector<Question> QuestionsPool::FactionQuestions(int factionId, Question::Types type) {
    std::vector<Question> list;
    for (const Question& question : DataBase::Instance().Questions) {
        if (question.FactionId == factionId && question.Type == type) {
            list.push_back(question);
        }
    }
    return list;
}

}  // namespace Alpha

#pragma once

#include "core/petitions/Question.hpp"

#include <array>
#include <optional>
#include <vector>

namespace Alpha {

// Deals the catalogue's petitions to the petition screen so that a faction brings every
// petition of a kind once before it repeats one. Each faction and kind keeps the petitions
// not drawn yet; a draw takes one at random, and an emptied list is filled again from the
// catalogue. Every draw is also written to the running game's removed-petition list, which
// a refill prunes of the ids it brings back.
//
// The lists are made on first use and live for the whole run, shared by every game played in
// it: a new or restored game does not rebuild them.
class QuestionsPool {
public:
    static constexpr int FactionCount = 6;
    using Lists = std::array<std::vector<Question>, FactionCount>;

    // The audience petitions not drawn yet, one list per faction number (Police 0 .. Mafia 5).
    static Lists& Questions();
    // The plot petitions, likewise.
    static Lists& PlotQuestions();

    // A petition of this faction and kind, taken from its list. The catalogue brings every
    // kind for every faction; should a plot list still come up empty, the faction's audience
    // list serves instead, and with no petition at all for the faction the draw logs an error
    // and gives nothing rather than failing the screen.
    static std::optional<Question> PullNewQuestion(int factionId, Question::Types type);

    // The catalogue's first petition with this id, drawn or not (a saved petition restored).
    // Raises InvalidOperationError when the catalogue holds none.
    static const Question& GetQuestionById(int id);

    // Forgets both sets of lists (tests; a new catalogue).
    static void Reset();

private:
    static std::optional<Question> Pull(std::vector<Question>& list, int factionId, Question::Types type);
    static std::vector<Question> FactionQuestions(int factionId, Question::Types type);
};

}  // namespace Alpha

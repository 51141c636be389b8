#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/petitions/Question.hpp"

namespace Alpha {

// The catalogue's consistency check against the text table: every text key and mark of a
// petition must have a text, and no reputation change may leave -4..4. It writes its findings
// to the log; the build runs it on the shipped catalogue and fails on any error.
class DBChecker {
public:
    // The text of a key in the current language, the key itself when there is none (the
    // game's look-up rule).
    using TextLookup = std::function<std::string(const std::string& key)>;

    static constexpr int MaxReputationChange = 4;

    // Checks against the game's text look-up (LangLibrary::GetText).
    DBChecker();
    explicit DBChecker(TextLookup getText);

    // Logs "Checking {n} questions...", checks every question in order and logs
    // "Questions checked. Errors: {sum}"; returns the sum.
    int Check(const std::vector<Question>& questions) const;
    // The errors of one question; each is also logged as a warning.
    int CheckQuestion(const Question& question) const;

private:
    // One error, with the warning "Missed string: {key}", when the key has no text.
    int CheckString(const std::string& key) const;

    TextLookup _getText;
};

}  // namespace Alpha

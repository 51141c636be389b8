/*
 * Walks a question list and sums the errors found, resolving keys through an injected look-up and
 * logging each finding. Check adds up CheckQuestion, which leaves the text keys to CheckString and
 * tests the reputation ranges itself.
 */
#include "core/petitions/DBChecker.hpp"

#include "core/LangLibrary.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>

namespace Alpha {

DBChecker::DBChecker() : DBChecker([](const std::string& key) { return LangLibrary::GetText(key); }) {}

// An empty function would throw std::bad_function_call at the first look-up.
DBChecker::DBChecker(TextLookup getText) : _getText(std::move(getText)) {}

int DBChecker::Check(const std::vector<Question>& questions) const {
    platform::Log::Info("Checking " + std::to_string(questions.size()) + " questions...");
    int errors = 0;
    for (const auto& question : questions) {
        errors += CheckQuestion(question);
    }
    platform::Log::Info("Questions checked. Errors: " + std::to_string(errors));
    return errors;
}

int DBChecker::CheckQuestion(const Question& question) const {
    int errors = CheckString(question.Text);
    // An answer may carry the generic yes or no text itself instead of a key.
    if (question.Positive.Text != _getText("Game.YesAnswer")) {
        errors += CheckString(question.Positive.Text);
    }
    if (question.Negative.Text != _getText("Game.NoAnswer")) {
        errors += CheckString(question.Negative.Text);
    }
    for (const Answer* answer : {&question.Positive, &question.Negative}) {
        if (!answer->Mark.empty()) {
            errors += CheckString(answer->Mark);
        }
    }
    const auto outOfRange = [](const Answer& answer) {
        return std::ranges::any_of(answer.Reputation, [](int change) {
            return change < -MaxReputationChange || change > MaxReputationChange;
        });
    };
    // Both answers share one error: changes of 5 in one and -6 in the other add 1 in total, while
    // -4 and 4 still pass.
    if (outOfRange(question.Positive) || outOfRange(question.Negative)) {
        platform::Log::Warning("Question " + std::to_string(question.Id) + ": \"" + _getText(question.Text) +
                               "\" have reputation changes more than 4!");
        ++errors;
    }
    return errors;
}

int DBChecker::CheckString(const std::string& key) const {
    // A key without a text comes back unchanged, so a text identical to its own key counts as
    // missing too.
    if (_getText(key) != key) {
        return 0;
    }
    platform::Log::Warning("Missed string: " + key);
    return 1;
}

}  // namespace Alpha

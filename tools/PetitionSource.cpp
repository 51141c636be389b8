/*
 * Reads the petition catalogue from text into Question objects, one petition per kept line. Parse
 * cuts a line at '|' into three parts, takes the key and the kind from the first, and has
 * ParseAnswer build an answer from each of the other two. Every complaint goes through a LineError
 * made for the current line, and raising it throws, so the first bad line ends the whole parse and
 * the caller gets no partial list.
 */
#include "tools/PetitionSource.hpp"

#include "platform/io/errors.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <set>
#include <sstream>
#include <string>

namespace tools {

namespace {

// A faction's position here is the number stored in FactionId, so "People" becomes 2; reordering
// the names changes the ids of the petitions read.
constexpr std::array<std::string_view, Alpha::Answer::FactionCount> kFactionKeys = {
    "Police", "Military", "People", "Riches", "RightDefenders", "Mafia"};

// Holds the "source:line: " prefix so that the helpers can report a place without knowing the line
// number. Raise never returns, which is why the checks below need no return or else after it.
class LineError {
public:
    LineError(std::string_view source, int line)
        : _where(std::string(source) + ":" + std::to_string(line) + ": ") {}
    [[noreturn]] void Raise(const std::string& message) const {
        throw platform::FormatError(_where + message);
    }

private:
    std::string _where;
};

// An underscore is dropped only with a digit on both sides: "250_000" becomes 250000, while "_5"
// and "5__0" keep theirs and fail the conversion below.
std::int32_t ParseInt(const std::string& token, const LineError& error, std::string_view what) {
    std::string digits;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const bool between = i > 0 && i + 1 < token.size() &&
                             std::isdigit(static_cast<unsigned char>(token[i - 1])) &&
                             std::isdigit(static_cast<unsigned char>(token[i + 1]));
        if (token[i] == '_' && between) {
            continue;
        }
        digits += token[i];
    }
    // std::from_chars takes a leading minus but not a plus, so the plus of "+2" is stepped over by
    // hand.
    const char* first = digits.data();
    if (!digits.empty() && digits.front() == '+') {
        ++first;
    }
    std::int32_t value = 0;
    const char* last = digits.data() + digits.size();
    const auto [end, problem] = std::from_chars(first, last, value);
    // Catches a number outside 32 bits such as 3000000000, characters left over after the digits,
    // and a token with no digits, such as a lone "+".
    if (problem != std::errc() || end != last || first == last) {
        error.Raise("expected " + std::string(what) + ", found \"" + token + "\"");
    }
    return value;
}

// "Question.{Faction}.{Id}" into the faction id and the petition id.
void ParseTextKey(const std::string& key, Alpha::Question& question, const LineError& error) {
    constexpr std::string_view prefix = "Question.";
    // The last dot parts the faction from the id. In "Question.5" that is the prefix's own dot,
    // and in "Question..5" the one right after it with no faction between; the comparison with the
    // prefix length rejects both.
    const auto dot = key.rfind('.');
    if (!key.starts_with(prefix) || dot <= prefix.size()) {
        error.Raise("a petition starts with its text key \"Question.{Faction}.{Id}\", found \"" + key + "\"");
    }
    const std::string_view faction(key.data() + prefix.size(), dot - prefix.size());
    std::size_t factionId = 0;
    while (factionId < kFactionKeys.size() && kFactionKeys[factionId] != faction) {
        ++factionId;
    }
    if (factionId == kFactionKeys.size()) {
        error.Raise("unknown faction \"" + std::string(faction) + "\"");
    }
    const std::string id = key.substr(dot + 1);
    // ParseInt alone would also take a sign or underscores, so the id is held to plain digits
    // first.
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
        error.Raise("the petition id must be a positive number, found \"" + id + "\"");
    }
    question.Id = ParseInt(id, error, "a petition id");
    // Tested on the parsed value, so "000" is refused as well.
    if (question.Id == 0) {
        error.Raise("petition id 0 belongs to the tutorial petition");
    }
    question.FactionId = static_cast<std::int32_t>(factionId);
    question.Text = key;
}

// Splitting on whitespace makes column alignment free. "250_000 - +2 0 -1 0 -2 +1" gives eight
// fields: the cost 250000, an empty mark, and the changes from field 2 on in faction order.
Alpha::Answer ParseAnswer(const std::string& part, std::string key, const LineError& error,
                          std::string_view name) {
    std::istringstream tokens(part);
    std::vector<std::string> fields;
    for (std::string token; tokens >> token;) {
        fields.push_back(token);
    }
    constexpr std::size_t expected = 2 + Alpha::Answer::FactionCount;
    if (fields.size() != expected) {
        error.Raise("the " + std::string(name) + " answer needs a cost, a mark and six changes, found " +
                    std::to_string(fields.size()) + " fields");
    }
    Alpha::Answer answer;
    answer.Text = std::move(key);
    answer.Cost = ParseInt(fields[0], error, "a cost");
    answer.Mark = fields[1] == "-" ? std::string() : fields[1];
    for (std::size_t i = 0; i < Alpha::Answer::FactionCount; ++i) {
        answer.Reputation[i] = ParseInt(fields[2 + i], error, "a reputation change");
    }
    return answer;
}

}  // namespace

std::vector<Alpha::Question> PetitionSource::Parse(std::string_view text, std::string_view source) {
    std::vector<Alpha::Question> questions;
    std::set<std::int32_t> ids;
    std::istringstream lines{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // getline cuts at the line feed only; a carriage return left from a CRLF file would make a
        // blank line look like a petition.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        const LineError error(source, lineNumber);
        std::vector<std::string> parts;
        std::istringstream split(line);
        for (std::string part; std::getline(split, part, '|');) {
            parts.push_back(part);
        }
        // Nothing after the second '|' yields no third part, so a missing "no" answer is reported
        // here.
        if (parts.size() != 3) {
            error.Raise("a petition has three parts separated by '|': key and kind, yes, no");
        }
        std::istringstream head(parts[0]);
        std::string key;
        std::string kind;
        std::string extra;
        head >> key >> kind;
        if (kind.empty() || (head >> extra)) {
            error.Raise("the first part holds the text key and the kind, nothing else");
        }
        Alpha::Question question;
        ParseTextKey(key, question, error);
        if (kind == "Audience") {
            question.Type = Alpha::Question::Types::Audience;
        } else if (kind == "Plot") {
            question.Type = Alpha::Question::Types::Plot;
        } else {
            error.Raise("the kind is Audience or Plot, found \"" + kind + "\"");
        }
        // Ids must be unique across the whole text, not just within a faction; insert reports
        // false for one already present.
        if (!ids.insert(question.Id).second) {
            error.Raise("petition id " + std::to_string(question.Id) + " is used twice");
        }
        question.Positive = ParseAnswer(parts[1], key + ".Yes", error, "yes");
        question.Negative = ParseAnswer(parts[2], key + ".No", error, "no");
        questions.push_back(std::move(question));
    }
    return questions;
}

}  // namespace tools

/*
 * Turns the text of a script into commands ready to run, plus errors that carry their line
 * numbers. ParseScript cuts the text into lines, Split cuts a line into words, ReadCommand picks
 * the kind by the first word, and ReadArguments checks the rest and fills the command. Faults
 * travel back as strings, with "" for success. A faulty line is recorded and skipped, so one pass
 * reports the first fault of each bad line.
 */
#include "app/script_parser.hpp"

#include "app/GameClock.hpp"
#include "app/object_path.hpp"
#include "platform/io/ticks.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

namespace app {

namespace {

// When `error` is set, `words` may still hold what was read before the fault, so the error must be
// looked at first.
struct Tokens {
    std::vector<std::string> words;
    std::string error;
};

// What a backslash before `c` in a quoted text stands for; '\0' when it stands for itself.
char Escaped(char c) {
    switch (c) {
        case '"':
        case '\\':
            return c;
        case 'n':
            return '\n';
        case 't':
            return '\t';
        default:
            return '\0';
    }
}

// Splits at blanks, with a carriage return counted as one so that Windows line ends leave no trace
// in the last word. A quote opens a quoted text only at the start of a word: a"b stays one word. A
// quoted text may be empty and still counts as a word, and it ends at its closing quote even with
// no blank after it, so "a"b gives two words.
Tokens Split(std::string_view line) {
    Tokens tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                // Tested before the closing quote, so that an escaped quote does not end the text.
                // An unknown pair such as \d falls to the last branch and keeps its backslash.
                if (line[i] == '\\' && i + 1 < line.size() && Escaped(line[i + 1]) != '\0') {
                    word += Escaped(line[++i]);
                } else if (line[i] == '"') {
                    closed = true;
                    // The break skips the loop's own increment; without this step the closing
                    // quote would be read again as the start of a new text.
                    ++i;
                    break;
                } else {
                    word += line[i];
                }
            }
            if (!closed) {
                tokens.error = "a quoted text is not closed";
                return tokens;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word += line[i++];
            }
        }
        tokens.words.push_back(std::move(word));
    }
    return tokens;
}

// Reads a number only when it fills the whole word: from_chars stops at the first character that
// does not fit, so "12x" fails on the end test, while an empty or out-of-range word fails on the
// error code. A leading '+' is refused, and so is a minus sign for an unsigned type.
template <class T>
std::optional<T> Number(const std::string& word) {
    T value{};
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    // from_chars accepts "inf" and "nan". A NaN would slip through the callers' range checks,
    // because comparing it with < or > is always false.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<platform::Vector2> Point(const std::string& x, const std::string& y) {
    const std::optional<float> px = Number<float>(x);
    const std::optional<float> py = Number<float>(y);
    if (!px || !py) {
        return std::nullopt;
    }
    return platform::Vector2(*px, *py);
}

// The split serves only as a check here; the command keeps the path as written.
std::string ReadPath(ScriptCommand& command, const std::string& path) {
    if (!SplitObjectPath(path)) {
        return "'" + path + "' is no object path: names between slashes, each with an index [N] or none";
    }
    command.path = path;
    return "";
}

// Reads the arguments of one command into `command`; answers what is wrong, or "".
std::string ReadArguments(ScriptCommand& command, const std::string& name,
                          const std::vector<std::string>& args) {
    using Kind = ScriptCommandKind;
    // Each case tests the count before it touches `args`, and that order keeps short commands from
    // reading past the end. A command may be left half filled when an error is returned, which
    // does no harm because ParseScript then drops it.
    const auto count = args.size();
    switch (command.kind) {
        case Kind::Frames: {
            const std::optional<int> frames = count == 1 ? Number<int>(args[0]) : std::nullopt;
            if (!frames || *frames < 0) {
                return "'frames' takes a whole number of frames";
            }
            command.frames = *frames;
            return "";
        }
        case Kind::Wait: {
            const std::optional<float> seconds = count == 1 ? Number<float>(args[0]) : std::nullopt;
            if (!seconds || *seconds < 0.0f) {
                return "'wait' takes a number of seconds";
            }
            if (*seconds > kScriptMaxGameSeconds) {
                return "'wait' takes at most " + std::to_string(static_cast<int>(kScriptMaxGameSeconds)) +
                       " seconds, a day of game time";
            }
            command.seconds = *seconds;
            return "";
        }
        case Kind::Tap:
        case Kind::Press:
        case Kind::Move:
            // The point doubles as the result: a wrong count or an unreadable number leaves it
            // unset, and that selects the message.
            command.point = count == 2 ? Point(args[0], args[1]) : std::nullopt;
            return command.point ? "" : "'" + name + "' takes two numbers, X and Y in world units";
        case Kind::Wheel: {
            // Notches may be negative or fractional; only 0 is refused.
            const std::optional<float> notches = count == 3 ? Number<float>(args[2]) : std::nullopt;
            command.point = count == 3 ? Point(args[0], args[1]) : std::nullopt;
            if (!command.point || !notches || *notches == 0.0f) {
                return "'wheel' takes X and Y in world units and a number of notches other than 0";
            }
            command.number = *notches;
            return "";
        }
        case Kind::Release:
            // Without arguments the command is valid and its point stays unset.
            if (count == 0) {
                return "";
            }
            command.point = count == 2 ? Point(args[0], args[1]) : std::nullopt;
            return command.point ? "" : "'release' takes nothing, or X and Y in world units";
        case Kind::TapObject:
        case Kind::ExpectActive:
        case Kind::ExpectInactive:
        case Kind::ExpectAbsent:
        case Kind::ExpectHandOver:
        case Kind::ExpectVisible:
        case Kind::ExpectHidden:
        case Kind::ExpectEnabled:
        case Kind::ExpectDisabled:
            // A path can be empty although the count is right, since a quoted "" is a word.
            if (count != 1 || args[0].empty()) {
                return "'" + name + "' takes one object path";
            }
            return ReadPath(command, args[0]);
        case Kind::PrintTree: {
            // The default depth also stands in for wrong counts such as 0 or 3; the count test
            // below refuses those, and it comes first so that `args[0]` is not read when there is
            // none.
            const std::optional<int> depth = count == 2 ? Number<int>(args[1]) : std::optional<int>(kPrintTreeDepth);
            if ((count != 1 && count != 2) || args[0].empty() || !depth || *depth < 0) {
                return "'print-tree' takes an object path (or *) and a depth of 0 or more";
            }
            // For this command `frames` carries the depth.
            command.frames = *depth;
            // The star is stored as it is, without the path check.
            if (args[0] == "*") {
                command.path = args[0];
                return "";
            }
            return ReadPath(command, args[0]);
        }
        case Kind::ExpectText:
            // The expected text itself may be empty, unlike the sprite name below.
            if (count != 2 || args[0].empty()) {
                return "'expect-text' takes an object path and a quoted text";
            }
            command.text = args[1];
            return ReadPath(command, args[0]);
        case Kind::ExpectSprite:
            if (count != 2 || args[0].empty() || args[1].empty()) {
                return "'expect-sprite' takes an object path and a sprite name";
            }
            command.text = args[1];
            return ReadPath(command, args[0]);
        case Kind::ExpectValue: {
            const std::optional<double> number = count == 2 ? Number<double>(args[1]) : std::nullopt;
            if (!number || args[0].empty()) {
                return "'expect-value' takes an object path and a number";
            }
            command.number = *number;
            return ReadPath(command, args[0]);
        }
        case Kind::ExpectSound:
            if (count != 1 || args[0].empty()) {
                return "'expect-sound' takes a clip's name";
            }
            command.text = args[0];
            return "";
        case Kind::Screenshot:
        case Kind::Golden:
            // More than four characters are needed, so ".png" alone is refused and "a.png" passes.
            // The ending is compared by case: "a.PNG" fails.
            if (count != 1 || args[0].size() <= 4 || !args[0].ends_with(".png")) {
                return "'" + name + "' takes a file name ending in .png";
            }
            command.path = args[0];
            return "";
        case Kind::Seed:
        case Kind::SeedDeal: {
            // Read as unsigned 64-bit, so a negative seed is refused rather than wrapped round.
            const std::optional<std::uint64_t> seed =
                count == 1 ? Number<std::uint64_t>(args[0]) : std::nullopt;
            if (!seed) {
                return "'" + name + "' takes a whole number";
            }
            command.seed = *seed;
            return "";
        }
        case Kind::Clock: {
            // The '+' marks a relative move and has to be cut off, because Number does not take
            // it. "+60" sets `clockBy` to 60 times Ticks::PerSecond.
            const std::optional<std::int64_t> seconds = count == 1 && args[0].starts_with('+')
                                                            ? Number<std::int64_t>(args[0].substr(1))
                                                            : std::nullopt;
            // The range is checked before the multiplication. A relative value that fails here
            // goes on to the local time reading, whose message names both forms.
            if (seconds && *seconds >= 0 && *seconds <= static_cast<std::int64_t>(kScriptMaxGameSeconds) * 366) {
                command.clockBy = *seconds * platform::Ticks::PerSecond;
                return "";
            }
            command.clockTo = count == 1 ? GameClock::ParseLocal(args[0]) : std::nullopt;
            return command.clockTo ? ""
                                   : "'clock' takes +SECONDS (at most a year) or a quoted local time "
                                     "\"YYYY-MM-DD HH:MM:SS\"";
        }
        case Kind::WindowSize:
        case Kind::ExpectScreen:
        case Kind::ExpectScreenArea: {
            const std::size_t wanted = command.kind == Kind::ExpectScreenArea ? 4 : 2;
            // Words that are no number, or are negative, are left out of `numbers` instead of
            // being reported at once. Both tests after the loop are therefore needed: "800 x" has
            // two words but one number, and "800 600 x" has two numbers but three words.
            for (const std::string& arg : args) {
                if (const std::optional<int> number = Number<int>(arg); number && *number >= 0) {
                    command.numbers.push_back(*number);
                }
            }
            if (count != wanted || command.numbers.size() != wanted) {
                return "'" + name + "' takes " + (wanted == 4 ? "X, Y, W and H" : "W and H") +
                       " in whole pixels";
            }
            return "";
        }
        case Kind::Back:
        case Kind::ExpectCleanLog:
        case Kind::Pause:
        case Kind::Resume:
        case Kind::Kill:
        case Kind::Quit:
            return count == 0 ? "" : "'" + name + "' takes no arguments";
    }
    // Reached only by a kind that has no case above, whose arguments would then pass unchecked.
    return "";
}

// Reads one command from its words (its name first) into `command`; answers what is
// wrong, or "".
std::string ReadCommand(ScriptCommand& command, const std::vector<std::string>& words) {
    // Built on the first call and shared by later ones. A new command needs a row here and a case
    // in ReadArguments. `repeat` is absent because ParseScript takes it off before the lookup.
    static const std::map<std::string, ScriptCommandKind, std::less<>> names = {
        {"frames", ScriptCommandKind::Frames},
        {"wait", ScriptCommandKind::Wait},
        {"tap", ScriptCommandKind::Tap},
        {"tap-object", ScriptCommandKind::TapObject},
        {"press", ScriptCommandKind::Press},
        {"move", ScriptCommandKind::Move},
        {"release", ScriptCommandKind::Release},
        {"wheel", ScriptCommandKind::Wheel},
        {"back", ScriptCommandKind::Back},
        {"screenshot", ScriptCommandKind::Screenshot},
        {"golden", ScriptCommandKind::Golden},
        {"expect-text", ScriptCommandKind::ExpectText},
        {"expect-active", ScriptCommandKind::ExpectActive},
        {"expect-inactive", ScriptCommandKind::ExpectInactive},
        {"expect-absent", ScriptCommandKind::ExpectAbsent},
        {"expect-hand-over", ScriptCommandKind::ExpectHandOver},
        {"expect-visible", ScriptCommandKind::ExpectVisible},
        {"expect-hidden", ScriptCommandKind::ExpectHidden},
        {"expect-enabled", ScriptCommandKind::ExpectEnabled},
        {"expect-disabled", ScriptCommandKind::ExpectDisabled},
        {"expect-sprite", ScriptCommandKind::ExpectSprite},
        {"expect-value", ScriptCommandKind::ExpectValue},
        {"expect-sound", ScriptCommandKind::ExpectSound},
        {"expect-clean-log", ScriptCommandKind::ExpectCleanLog},
        {"print-tree", ScriptCommandKind::PrintTree},
        {"window-size", ScriptCommandKind::WindowSize},
        {"expect-screen", ScriptCommandKind::ExpectScreen},
        {"expect-screen-area", ScriptCommandKind::ExpectScreenArea},
        {"seed", ScriptCommandKind::Seed},
        {"seed-deal", ScriptCommandKind::SeedDeal},
        {"clock", ScriptCommandKind::Clock},
        {"pause", ScriptCommandKind::Pause},
        {"resume", ScriptCommandKind::Resume},
        {"kill", ScriptCommandKind::Kill},
        {"quit", ScriptCommandKind::Quit},
    };
    // Needs at least one word. ParseScript sees to that: it skips blank lines, and RepeatCount
    // demands a command after the count.
    const std::string& name = words.front();
    const auto found = names.find(name);
    if (found == names.end()) {
        return "unknown command '" + name + "'";
    }
    command.kind = found->second;
    return ReadArguments(command, name, std::vector<std::string>(words.begin() + 1, words.end()));
}

// How many copies `repeat` asks for, or none when its words do not say a count and a command.
std::optional<int> RepeatCount(const std::vector<std::string>& words) {
    // Three words are the least: `repeat`, the count and a command name. So "repeat 3 back" gives
    // 3, while "repeat 3" gives none. Barring a second `repeat` keeps the limit on copies from
    // being multiplied by nesting.
    const std::optional<int> times = words.size() >= 3 ? Number<int>(words[1]) : std::nullopt;
    if (!times || *times < 1 || *times > kScriptMaxRepeats || words[2] == "repeat") {
        return std::nullopt;
    }
    return times;
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
    ParsedScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    // A missing last line break makes `end` the text's size, and `start` then moves one past it,
    // which ends the loop. With "a\nb" (size 3) `start` goes 0, 2, 4. Text that ends in a line
    // break yields one more, empty line, which is skipped.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before any skip, so blank and comment lines keep the reported numbers in step
        // with the file.
        ++lineNumber;
        const std::size_t first = line.find_first_not_of(" \t\r");
        // A '#' opens a comment only as the first character after blanks; later in a line it is
        // part of a word.
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        Tokens tokens = Split(line);
        if (!tokens.error.empty()) {
            script.errors.push_back({lineNumber, tokens.error});
            continue;
        }
        int times = 1;
        std::vector<std::string>& words = tokens.words;
        if (words.front() == "repeat") {
            const std::optional<int> count = RepeatCount(words);
            if (!count) {
                script.errors.push_back({lineNumber, "'repeat' takes a number of times, 1 to " +
                                                         std::to_string(kScriptMaxRepeats) +
                                                         ", and a command other than repeat"});
                continue;
            }
            times = *count;
            // Drops `repeat` and its count, so the rest reads like a plain command: "repeat 3 wait
            // 1" becomes "wait 1".
            words.erase(words.begin(), words.begin() + 2);
        }
        // A fresh command for each line, so no argument of an earlier one carries over.
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string error = ReadCommand(command, words); !error.empty()) {
            script.errors.push_back({lineNumber, std::move(error)});
            continue;
        }
        // The arguments are checked once and the finished command is copied, so each copy reports
        // the same line.
        script.commands.insert(script.commands.end(), static_cast<std::size_t>(times), command);
    }
    // Commands from good lines are returned even when others failed; only an empty `errors` shows
    // that the script is whole.
    return script;
}

}  // namespace app

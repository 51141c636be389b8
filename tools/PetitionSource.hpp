#pragma once

#include <string_view>
#include <vector>

#include "core/petitions/Question.hpp"

namespace tools {

// The readable source of the petition catalogue, one petition per line:
//
//   Question.Police.1090  Audience | 250_000 -            +2 0 -1 0 -2 +1 | 0 - -2 0 +1 0 +1 0
//   <text key>            <kind>   | yes: cost mark changes               | no: cost mark changes
//
// The text key names the faction and the petition id ("Question.{Faction}.{Id}", the faction
// by its key name); the answers' keys are the text key followed by ".Yes" and ".No". The kind
// is Audience or Plot. A cost is whole money, positive for a cost and negative for an income,
// with '_' allowed between digits; a mark is a text key or "-" for none; the changes are six
// signed integers for the factions Police, Military, People, Riches, RightDefenders, Mafia.
// Blank lines and lines starting with '#' are skipped.
class PetitionSource {
public:
    // The petitions in source order. Raises platform::FormatError with "{source}:{line}: ..."
    // on the first malformed line or on an id used twice.
    static std::vector<Alpha::Question> Parse(std::string_view text, std::string_view source);
};

}  // namespace tools

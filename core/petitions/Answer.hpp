#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Alpha {

// One of the two answers of a petition, as the catalogue stores it and the petition screen
// hands it to the turn report. The built-in popular-passion answers share this shape (no
// text, no mark, no cost).
struct Answer {
    // A pattern holds one change per faction of a region, indexed by faction id.
    static constexpr std::size_t FactionCount = 6;

    // Text key of the answer's button.
    std::string Text;
    // Money: a positive value is an extra cost of the turn, a negative one an extra income.
    std::int32_t Cost = 0;
    // Text key of the mark the answer may leave for the result screen; empty for none.
    std::string Mark;
    // Reputation change of each faction, by faction id 0 to 5.
    std::array<std::int32_t, FactionCount> Reputation{};

    bool operator==(const Answer&) const = default;
};

}  // namespace Alpha

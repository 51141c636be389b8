#pragma once

#include <cstdint>
#include <string>

#include "core/petitions/Answer.hpp"

namespace Alpha {

// A petition of the catalogue: what a faction asks the ruler, and the two possible answers.
// The petition pool draws by `FactionId` and `Type` and finds petitions by `Id`.
struct Question {
    // Stored as an i32; a value outside the two names is kept as read.
    enum class Types : std::int32_t { Audience = 0, Plot = 1 };

    // Unique in the catalogue: the session's removed-petition list and the achievements'
    // answer lists refer to petitions by it.
    std::int32_t Id = 0;
    // Text key of the petition.
    std::string Text;
    // The petitioning faction: Police 0, Military 1, People 2, Riches 3, RightDefenders 4,
    // Mafia 5.
    std::int32_t FactionId = 0;
    Types Type = Types::Audience;
    Answer Positive;
    Answer Negative;

    bool operator==(const Question&) const = default;
};

}  // namespace Alpha

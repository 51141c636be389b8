#pragma once

#include "core/petitions/Answer.hpp"

namespace Alpha::Help {

// The built-in answer to a popular passion: no text, no mark, no cost, and +1 for every
// faction when accepted, -1 for every faction when ignored or declined.
Answer GetPassionAnswer(bool isPositive);

}  // namespace Alpha::Help

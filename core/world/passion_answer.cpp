/*
 * Fills the reputation array with one value and leaves the other fields at their defaults.
 */
#include "core/world/passion_answer.hpp"

namespace Alpha::Help {

Answer GetPassionAnswer(bool isPositive) {
    Answer answer;
    answer.Reputation.fill(isPositive ? 1 : -1);
    return answer;
}

}  // namespace Alpha::Help

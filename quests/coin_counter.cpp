/*
 * Keeps one replaceable position function for the whole program and asks it afresh on each call.
 */
#include "quests/coin_counter.hpp"

#include <utility>

namespace Alpha {
namespace {

std::function<std::optional<platform::Vector3>()>& Slot() {
    static std::function<std::optional<platform::Vector3>()> position;
    return position;
}

}  // namespace

std::optional<platform::Vector3> CoinCounterPosition() {
    // An empty slot must be tested first: calling an empty std::function throws.
    return Slot() ? Slot()() : std::nullopt;
}

void SetCoinCounterPosition(std::function<std::optional<platform::Vector3>()> position) {
    Slot() = std::move(position);
}

}  // namespace Alpha

/*
 * Gives a region trouble its number and names from a table indexed by Types, so the row order must
 * follow the enumeration.
 */
#include "core/world/RegionTrouble.hpp"

#include <array>

namespace Alpha {

namespace {
constexpr std::array<TroubleRow, 2> Rows{{
    {1000, "Actions.Cataclysm", "Cataclysm"},
    {1001, "Actions.Plague", "Plague"},
}};
}  // namespace

RegionTrouble::RegionTrouble(Types type) : Type(type) {
    Create();
    StartedTurn = CurrentTurn();
}

void RegionTrouble::Create() {
    Describe(static_cast<std::size_t>(Type), Rows);
}

}  // namespace Alpha

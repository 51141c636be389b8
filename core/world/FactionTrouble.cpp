#include "core/world/FactionTrouble.hpp"

#include <array>

namespace Alpha {

namespace {
// The plot's name key really is "Action.Plot" and its key name "Delation".
constexpr std::array<TroubleRow, 3> Rows{{
    {2000, "Action.Plot", "Delation"},
    {2001, "Actions.War", "War"},
    {2002, "Actions.Attempt", "Attempt"},
}};
}  // namespace

FactionTrouble::FactionTrouble(Types type) : Type(type) {
    Create();
    StartedTurn = CurrentTurn();
}

void FactionTrouble::Create() {
    Describe(static_cast<std::size_t>(Type), Rows);
}

}  // namespace Alpha

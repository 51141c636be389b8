#pragma once

#include "core/session/Scenario.hpp"

#include <array>

namespace Alpha {

// The scenario table: the campaign row first, then the scenarios, a row's place being its
// Id + 1. The session file stores a scenario by its Id.
class Scenarios {
public:
    Scenarios() = delete;

    static const std::array<Scenario, 3>& All();
    // An id below -1 counts as -1 (the campaign); null past the end of the table.
    static const Scenario* FindScenario(int id);
};

}  // namespace Alpha

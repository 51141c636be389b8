#pragma once

#include "game/root/root_neighbours.hpp"
#include "screens/turn/brokers/BrokersLedger.hpp"

namespace Alpha {

// The brokers' level table as the application delegate reads it to set the full-board
// reminder; app/ installs one for the run.
class BrokersLevels final : public IBrokersLevels {
public:
    BrokersLevel GetLevel(int level) const override { return BrokersLedger::GetLevel(level); }
};

}  // namespace Alpha

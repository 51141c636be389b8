#pragma once

#include "screens/shell/IMarketDialogs.hpp"

#include <vector>

namespace Alpha::test {

// Stands in for the market until the card collection and market exist: a plain dialog on
// "BlackMarketDialog" naming the tab. Installs itself while it lives and remembers the tabs
// asked for.
class StandInMarketDialogs final : public IMarketDialogs {
public:
    StandInMarketDialogs();
    ~StandInMarketDialogs() override;

    Dialog* Create(BlackMarketTab tab) override;

    std::vector<BlackMarketTab> Opened;
};

}  // namespace Alpha::test

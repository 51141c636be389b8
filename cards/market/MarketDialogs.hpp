#pragma once

#include "screens/shell/IMarketDialogs.hpp"

namespace Alpha {

// The market as the screens open it (the star counter, the dialog buttons short of stars,
// the card-unlock banner, the menu); app/ installs one for the run.
class MarketDialogs final : public IMarketDialogs {
public:
    Dialog* Create(BlackMarketTab tab) override;
};

}  // namespace Alpha

/*
 * Opens the market on the given tab, returned as a plain Dialog.
 */
#include "cards/market/MarketDialogs.hpp"

#include "cards/market/BlackMarketDialog.hpp"

namespace Alpha {

Dialog* MarketDialogs::Create(BlackMarketTab tab) {
    return &BlackMarketDialog::Create(tab);
}

}  // namespace Alpha

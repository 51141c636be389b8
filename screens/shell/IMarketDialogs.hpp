#pragma once

#include <cstdint>

namespace Alpha {

class Dialog;

// The market's two tabs.
enum class BlackMarketTab : int32_t { Tyrants = 0, Cards = 1 };

// The in-game market as the dialogs and the HUD open it. The card collection and market
// implements it; app/ installs it. Until then the slot is empty and callers log that the
// market is not built.
class IMarketDialogs {
public:
    virtual ~IMarketDialogs() = default;

    // A new "BlackMarketDialog" loaded on `tab`, not yet shown: the caller passes it to
    // the dialog pool.
    virtual Dialog* Create(BlackMarketTab tab) = 0;

    static IMarketDialogs* Installed() { return s_installed; }
    // Null empties the slot.
    static void Install(IMarketDialogs* market) { s_installed = market; }

private:
    static inline IMarketDialogs* s_installed = nullptr;
};

}  // namespace Alpha

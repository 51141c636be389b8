#pragma once

#include "core/DialogResult.hpp"
#include "screens/shell/PopupDialog.hpp"

namespace Alpha {

class Region;

// Asks before the card battle for a foreign region: the region's name, a short text, a
// picture, the rival hero with the region's army strength and a button that sends the army.
// Positive sends the army; the close button and the back key answer Cancel.
class InvadeRegionDialog final : public PopupDialog {
public:
    static constexpr const char* RivalName = "Rival";

    // Built with `callback` as its close handler, not shown: the caller queues it in the
    // dialog pool. The strength shown is the region's at this moment.
    static PopupDialog& Show(Region& region, DialogHandler callback);
};

}  // namespace Alpha

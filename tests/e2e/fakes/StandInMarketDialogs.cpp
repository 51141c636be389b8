/*
 * Records each requested tab in Opened and answers with a plain dialog whose text tells the
 * tyrants tab from all others.
 */
#include "tests/e2e/fakes/StandInMarketDialogs.hpp"

#include "screens/shell/PopupDialog.hpp"
#include "tests/e2e/fakes/stand_in_dialog.hpp"

namespace Alpha::test {

StandInMarketDialogs::StandInMarketDialogs() {
    Install(this);
}

StandInMarketDialogs::~StandInMarketDialogs() {
    // Leaves the slot alone if another instance has taken it.
    if (Installed() == this) {
        Install(nullptr);
    }
}

Dialog* StandInMarketDialogs::Create(BlackMarketTab tab) {
    Opened.push_back(tab);
    return &StandInDialog("BlackMarketDialog", tab == BlackMarketTab::Tyrants ? "Market: tyrants" : "Market: cards");
}

}  // namespace Alpha::test

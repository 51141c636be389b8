#pragma once

#include "screens/shell/ICardDialogs.hpp"

#include <vector>

namespace Alpha::test {

// Stands in for the card detail dialog until the card collection exists: a plain dialog on
// "UnitUpgradeDialog" naming the card type. Installs itself while it lives and remembers
// what it was asked to show.
class StandInCardDialogs final : public ICardDialogs {
public:
    struct Shown {
        CardType Card;
        bool FromView;
        int ViewMode;
    };

    StandInCardDialogs();
    ~StandInCardDialogs() override;

    Dialog* Show(CardType card, platform::SceneObject* view, int viewMode) override;
    // A plain dialog on "UnlockCardDialog"; nothing is sold.
    Dialog* Unlock(const Faction& faction, platform::SceneObject* view, platform::SceneObject& splashParent,
                   DialogHandler cardsUpdated) override;

    std::vector<Shown> Asked;
};

}  // namespace Alpha::test

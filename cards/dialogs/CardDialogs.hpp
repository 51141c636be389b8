#pragma once

#include "screens/shell/ICardDialogs.hpp"

#include <functional>

namespace Alpha {

class ICardsSplashScreen;

// The card sheet and the card-unlock dialog as the screens open them (the picker's cards
// and its new-card slot, the scenario's reward card); app/ installs one for the run, with
// the maker of the card splash that deals a bought card.
class CardDialogs final : public ICardDialogs {
public:
    // A new splash under the parent, not loaded; null when there is none.
    using SplashFactory = std::function<ICardsSplashScreen*(platform::SceneObject& parent)>;

    explicit CardDialogs(SplashFactory splashes) : _splashes(std::move(splashes)) {}

    Dialog* Show(CardType card, platform::SceneObject* view, int viewMode) override;
    Dialog* Unlock(const Faction& faction, platform::SceneObject* view, platform::SceneObject& splashParent,
                   DialogHandler cardsUpdated) override;

private:
    SplashFactory _splashes;
};

}  // namespace Alpha

#pragma once

#include "screens/shell/ICardDialogs.hpp"

namespace Alpha {

// The card sheet as the screens open it (the picker's cards, the scenario's reward card);
// app/ installs one for the run.
class CardDialogs final : public ICardDialogs {
public:
    Dialog* Show(CardType card, platform::SceneObject* view, int viewMode) override;
};

}  // namespace Alpha

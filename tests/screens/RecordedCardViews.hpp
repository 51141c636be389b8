#pragma once

#include "core/cards/CardType.hpp"
#include "screens/shell/ICardViews.hpp"

#include <vector>

namespace Alpha {
class KSprite;
}

namespace Alpha::test {

// Card views for the screens that show a card, without the battle's: each view is a root
// object named after the card's type, as the real one is, showing the card type's art from
// the cards atlas on the asked layer at the screen centre plus (0, 50, -10). Installs itself
// while it lives and remembers what it made.
class RecordedCardViews final : public ICardViews {
public:
    struct Made {
        CardType Type;
        bool Battle;
        bool Available;
        int Layer;
    };

    RecordedCardViews();
    ~RecordedCardViews() override;

    KGUI& CreateView(CardType type, bool battle, bool available, int sortingLayer, bool restoreEffects,
                     bool forceUnlock) override;

    const std::vector<Made>& Views() const { return _made; }

private:
    ICardViews* _previous = nullptr;
    std::vector<Made> _made;
};

}  // namespace Alpha::test

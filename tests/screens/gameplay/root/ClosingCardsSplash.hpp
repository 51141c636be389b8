#pragma once

#include "game/root/SceneComponent.hpp"
#include "screens/gameplay/ICardsSplashScreen.hpp"

#include <functional>

namespace Alpha::test {

// A card-pack splash ("CardsSplashController") that the root's hand-overs can wait for:
// whatever it is loaded with, the frame after it is shown it closes with Cancel, runs its
// before-close handler and goes.
class ClosingCardsSplash final : public SceneComponent, public ICardsSplashScreen {
public:
    static constexpr const char* ObjectName = "CardsSplashController";

    void Load(int cardsCount) override;
    void Load(CardType reward) override;
    void Load(CardView& cardView, const Faction& faction) override;
    void Show(bool animate, DialogHandler beforeClose) override;
    void Show(std::function<void()> beforeClose) override;

    void SaveState(GameSession& session) override;
    void LoadState(GameSession& session) override;
    void Close(std::function<void()> callBack) override;

    int CardsCount = 0;
    bool Restored = false;

protected:
    void Update() override;

private:
    DialogHandler _beforeClose;
    bool _shown = false;
};

}  // namespace Alpha::test

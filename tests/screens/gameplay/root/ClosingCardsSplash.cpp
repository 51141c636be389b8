/*
 * Splash for tests that needs no player: Show only stores the handler and raises a flag, and the
 * first Update after that lowers the flag and calls Close. Close answers the handler with Cancel,
 * destroys the object and then runs the caller's callback.
 */
#include "tests/screens/gameplay/root/ClosingCardsSplash.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"

#include <utility>

namespace Alpha::test {

void ClosingCardsSplash::Load(int cardsCount) { CardsCount = cardsCount; }

void ClosingCardsSplash::Load(CardType reward) {
    (void)reward;
    CardsCount = 6;
}

void ClosingCardsSplash::Load(CardView& cardView, const Faction& faction) {
    (void)cardView;
    (void)faction;
    CardsCount = 1;
}

void ClosingCardsSplash::Show(bool animate, DialogHandler beforeClose) {
    (void)animate;
    _beforeClose = std::move(beforeClose);
    _shown = true;
}

void ClosingCardsSplash::Show(std::function<void()> beforeClose) {
    Show(true, [beforeClose = std::move(beforeClose)](DialogResult) {
        if (beforeClose) {
            beforeClose();
        }
    });
}

void ClosingCardsSplash::Update() {
    if (!_shown) {
        return;
    }
    _shown = false;
    Close({});
}

void ClosingCardsSplash::SaveState(GameSession& session) { (void)session; }

void ClosingCardsSplash::LoadState(GameSession& session) {
    (void)session;
    Restored = true;
}

void ClosingCardsSplash::Close(std::function<void()> callBack) {
    // The handler is moved to a local and the member nulled before the call, so a handler that
    // leads back into Close finds nothing left to run twice.
    DialogHandler beforeClose = std::move(_beforeClose);
    _beforeClose = nullptr;
    if (beforeClose) {
        beforeClose(DialogResult::Cancel);
    }
    platform::Destroy(&Object());
    if (callBack) {
        callBack();
    }
}

}  // namespace Alpha::test

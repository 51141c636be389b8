/*
 * A splash that closes itself: Show stores the handler and marks it shown, and the next Update
 * calls Close, which runs the handler with Cancel, destroys the object and then runs its own
 * callback.
 */
#include "tests/e2e/fakes/StandInCardsSplash.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"

#include <utility>

namespace Alpha::test {

void StandInCardsSplash::Load(int cardsCount) { CardsCount = cardsCount; }

void StandInCardsSplash::Load(CardType reward) {
    (void)reward;
    CardsCount = 6;
}

void StandInCardsSplash::Load(CardView& cardView, const Faction& faction) {
    (void)cardView;
    (void)faction;
    CardsCount = 1;
}

void StandInCardsSplash::Show(bool animate, DialogHandler beforeClose) {
    (void)animate;
    _beforeClose = std::move(beforeClose);
    _shown = true;
}

void StandInCardsSplash::Show(std::function<void()> beforeClose) {
    // Adapts the plain callback to a DialogHandler by dropping the result; an empty callback is
    // accepted.
    Show(true, [beforeClose = std::move(beforeClose)](DialogResult) {
        if (beforeClose) {
            beforeClose();
        }
    });
}

void StandInCardsSplash::Update() {
    if (!_shown) {
        return;
    }
    // Cleared first, so a further Update does not close again.
    _shown = false;
    Close({});
}

void StandInCardsSplash::SaveState(GameSession& session) { (void)session; }

void StandInCardsSplash::LoadState(GameSession& session) {
    (void)session;
    Restored = true;
}

void StandInCardsSplash::Close(std::function<void()> callBack) {
    DialogHandler beforeClose = std::move(_beforeClose);
    // A moved-from handler need not be empty; clearing it keeps a repeated Close from running it
    // twice.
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

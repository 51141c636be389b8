#pragma once

#include "battle/views/CardView.hpp"

namespace Alpha {

// Sets one input callback (OnTap, OnDrag, ...) of every card view in `views`, skipping
// empty places; the hand and the party hand their cards' input over with it.
template <class Views>
void SetEachHandler(Views& views, CardInputHandler CardView::*slot, const CardInputHandler& handler) {
    for (CardView* view : views) {
        if (view != nullptr) {
            view->*slot = handler;
        }
    }
}

}  // namespace Alpha

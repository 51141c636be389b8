/*
 * Counts down the player's idle time and, when it runs out, picks one gesture from the state of
 * the board. Update drives the count and ShowMoveVariant sets the next one, so the hints repeat
 * until the idle flag or the running condition goes off.
 */
#include "battle/hall/IdleHint.hpp"

#include "battle/views/ArmyPartyView.hpp"
#include "battle/views/CardView.hpp"
#include "screens/shell/TutorialHand.hpp"

#include <cmath>

namespace Alpha {

// Repeating the same value leaves the count alone, so this can be called every frame.
void IdleHint::SetIdle(bool idle) {
    if (_idle != idle) {
        _idle = idle;
        _idleTimer = IDLE_TIME;
    }
}

void IdleHint::Update(float seconds, bool running, const Board& board) {
    if (!_idle || !running || _idleTimer <= 0) {
        return;
    }
    _idleTimer -= seconds;
    if (_idleTimer < 0) {
        ShowMoveVariant(board);
    }
}

void IdleHint::ShowMoveVariant(const Board& board) {
    const CardView* looked = nullptr;
    int side = 0;
    if (board.Hand != nullptr) {
        for (const CardView* card : *board.Hand) {
            if (card == nullptr || !card->Available) {
                continue;
            }
            looked = card;
            const float x = card->transform().Position().x;
            // With edges at -200 and 200, a card at -170 lies beyond -160 and gives -1. The first
            // card on the screen ends the search; otherwise the last affordable one decides the
            // side.
            side = x < board.Left + EDGE_MARGIN ? -1 : x > board.Right - EDGE_MARGIN ? 1 : 0;
            if (side == 0) {
                break;
            }
        }
    }
    if (looked != nullptr && side != 0) {
        _idleTimer = REPEAT_TIME;
        const platform::Vector3 along{SWIPE_LENGTH * static_cast<float>(side), 0, 0};
        // The hand moves against the side: for cards off to the right it goes from 40 right of the
        // centre to 40 left, dragging them into view.
        TutorialHand::ShowHand(board.HandPosition + along, board.HandPosition - along, 1, false);
        return;
    }
    if (looked != nullptr && board.Party != nullptr) {
        const platform::Vector3 card = looked->transform().Position();
        int nearest = -1;
        float distance = 0;
        for (int i = 0; i < ArmyPartyView::LENGTH; ++i) {
            if (board.Party->Cards[static_cast<std::size_t>(i)] != nullptr) {
                continue;
            }
            // Distance is measured along x alone, and on a tie the lower slot wins.
            const float d = std::fabs(board.Party->transform().Position().x + ArmyPartyView::SlotOffset(i).x - card.x);
            if (nearest < 0 || d < distance) {
                nearest = i;
                distance = d;
            }
        }
        if (nearest >= 0) {
            _idleTimer = REPEAT_TIME;
            TutorialHand::ShowHand(card + CARD_GRIP, board.Party->transform().Position() + ArmyPartyView::SlotOffset(nearest),
                                   1, false);
            return;
        }
    }
    // Reached with no affordable card, but also when the party has no empty slot.
    _idleTimer = IDLE_TIME;
    TutorialHand::ShowHand(board.TurnButton, 2, false);
}

}  // namespace Alpha

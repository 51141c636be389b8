/*
 * Passes a card's level and collected count through to the current player's profile.
 */
#include "core/cards/CardData.hpp"

#include "core/profile/Player.hpp"

namespace Alpha {

int32_t CardData::Level() const {
    return Player::RealPlayer().LoadCardLevel(*this);
}

void CardData::SetLevel(int32_t value) const {
    Player::RealPlayer().SaveCardLevel(*this, value);
}

int32_t CardData::Collected() const {
    return Player::RealPlayer().LoadCardCollected(*this);
}

void CardData::SetCollected(int32_t value) const {
    Player::RealPlayer().SaveCardCollected(*this, value);
}

bool CardData::Locked() const {
    // A token stays unlocked whatever level is stored.
    return Level() <= 0 && !IsToken;
}

void CardData::Unlock() const {
    // Stores 1 outright, so a card at level 3 would drop to 1.
    SetLevel(1);
}

}  // namespace Alpha

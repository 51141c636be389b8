#pragma once

#include "battle/rules/Card.hpp"
#include "battle/rules/SmallList.hpp"
#include "core/random.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Alpha {

class GameSession;

// The cards of one zone of an army, held by value: a hand (a list without gaps, in display
// order) or a party (always four slots, 0 to 3, each a card or empty; cards never change
// slots by themselves). The army moves cards in and out (Army keeps the views in step);
// this class answers about the cards it holds.
class CardsCollection {
public:
    enum class Type { Hand = 0, Party = 1 };
    static constexpr int PartySlots = 4;
    using Filter = std::function<bool(const Card&)>;

    explicit CardsCollection(Type type);

    Type GetType() const { return _type; }
    int Count() const { return static_cast<int>(_cards.size()); }
    // No card at all (four empty slots are empty).
    bool IsEmpty() const;
    // The card at the position or slot; null for an empty slot or a position out of range.
    Card* At(int index);
    const Card* At(int index) const;
    int GetCardIndex(CardId card) const;

    // Party: puts the card into the slot, replacing what was there. Hand: inserts it at
    // the position (clamped to the list).
    Card& Insert(int index, Card card);
    // Appends (a hand; a party appends a slot only when the caller asks for it, which
    // nothing in the battle does).
    Card& Append(Card card);
    // Takes the card out: a party slot becomes empty, a hand closes the gap.
    std::optional<Card> Take(int index);

    // Party only: some card may attack now.
    bool AbleToAttack() const;
    void Disable();
    void Untap();
    void Unfreeze();
    // How many may attack after the recompute.
    int UpdateAttackAvailability();
    // Slots of the cards with Taunt and without Stealth, in order; empty when none.
    SmallList<int, PartySlots> GetTaunters() const;
    // The first empty slot, or -1.
    int FirstEmptySlot() const;

    // Among slots 0 to 3, one of the cards passing `filter` (all when empty), drawn with
    // Next(count); none: -1 and no draw.
    int GetRandomCard(RandomGenerator& random, const Filter& filter) const;
    // One of the empty slots drawn with Next(count), or -1 when none.
    int GetRandomEmptySlot(RandomGenerator& random) const;

    // The same type with Card::Clone of each card, empty slots kept.
    CardsCollection Clone() const;

    // Q + "Length", "{Q}{i}" (is a card there) and the card under "{Q}Card{i}".
    void SaveState(GameSession& session, const std::string& prefix) const;
    // Replaces the content; false (logged) when the length or a flag is missing, or a card
    // cannot be rebuilt, which leaves the collection empty.
    bool LoadState(const GameSession& session, const std::string& prefix);

    bool operator==(const CardsCollection& other) const;

private:
    Type _type;
    std::vector<std::optional<Card>> _cards;
};

}  // namespace Alpha

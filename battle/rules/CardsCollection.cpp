/*
 * Stores a hand or a party in the same vector of optionals and keeps their different shapes. A
 * party holds four slots that may be empty, so a slot number stays valid when cards leave; a hand
 * has no empty entries, and its positions shift. Lookups go through At, which treats an empty slot
 * and a bad index alike, and the turn methods pass each call on to the cards present. The random
 * picks collect matching slots first and draw once among them.
 */
#include "battle/rules/CardsCollection.hpp"

#include "battle/rules/saved_values.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>

namespace Alpha {

CardsCollection::CardsCollection(Type type) : _type(type) {
    if (type == Type::Party) {
        _cards.resize(PartySlots);
    }
}

// Looks at the entries rather than the size, since a party's vector has four entries even without
// cards.
bool CardsCollection::IsEmpty() const {
    return std::none_of(_cards.begin(), _cards.end(), [](const auto& card) { return card.has_value(); });
}

Card* CardsCollection::At(int index) {
    if (index < 0 || index >= Count() || !_cards[static_cast<std::size_t>(index)]) {
        return nullptr;
    }
    return &*_cards[static_cast<std::size_t>(index)];
}

const Card* CardsCollection::At(int index) const {
    return const_cast<CardsCollection*>(this)->At(index);
}

// NoCard would match a card that was never registered; Board::Locate rules it out before asking.
int CardsCollection::GetCardIndex(CardId card) const {
    for (int i = 0; i < Count(); ++i) {
        const Card* held = At(i);
        if (held != nullptr && held->Id == card) {
            return i;
        }
    }
    return -1;
}

Card& CardsCollection::Insert(int index, Card card) {
    if (_type == Type::Party) {
        // A slot outside 0 to 3 throws std::out_of_range; a negative one becomes a huge number in
        // the cast and throws too.
        auto& slot = _cards.at(static_cast<std::size_t>(index));
        slot = std::move(card);
        return *slot;
    }
    // Index 9 in a hand of three becomes 3, the end. Inserting may move the other cards in memory,
    // so pointers to them do not survive it.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, Count()));
    return **_cards.insert(_cards.begin() + static_cast<std::ptrdiff_t>(at), std::move(card));
}

Card& CardsCollection::Append(Card card) {
    return *_cards.emplace_back(std::move(card));
}

std::optional<Card> CardsCollection::Take(int index) {
    if (At(index) == nullptr) {
        return std::nullopt;
    }
    auto& slot = _cards[static_cast<std::size_t>(index)];
    std::optional<Card> card = std::move(slot);
    if (_type == Type::Party) {
        // Moving from an optional leaves it holding a moved-from card, so the slot has to be
        // emptied explicitly.
        slot.reset();
    } else {
        // Later cards move up by one: after taking position 1 of three, the card from position 2
        // is at 1.
        _cards.erase(_cards.begin() + index);
    }
    return card;
}

bool CardsCollection::AbleToAttack() const {
    if (_type != Type::Party) {
        return false;
    }
    return std::any_of(_cards.begin(), _cards.end(), [](const auto& card) { return card && card->AbleToAttack(); });
}

// Clears only the stored availability. AttackedThisTurn is untouched, so a later
// UpdateAttackAvailability can enable the cards again.
void CardsCollection::Disable() {
    for (auto& card : _cards) {
        if (card) {
            card->SetAbleToAttack(false);
        }
    }
}

void CardsCollection::Untap() {
    for (auto& card : _cards) {
        if (card) {
            card->Untap();
        }
    }
}

// Availability is not recomputed; follow with UpdateAttackAvailability to let thawed cards attack.
void CardsCollection::Unfreeze() {
    for (auto& card : _cards) {
        if (card) {
            card->SetFreezed(false);
        }
    }
}

int CardsCollection::UpdateAttackAvailability() {
    int able = 0;
    for (auto& card : _cards) {
        if (card && card->UpdateAttackAvailability()) {
            ++able;
        }
    }
    return able;
}

SmallList<int, CardsCollection::PartySlots> CardsCollection::GetTaunters() const {
    SmallList<int, PartySlots> taunters;
    // The limit keeps the result within its four places even when the collection is a longer hand.
    for (int slot = 0; slot < std::min(Count(), PartySlots); ++slot) {
        const Card* card = At(slot);
        if (card != nullptr && card->Have(Ability::Taunt) && !card->Have(Ability::Stealth)) {
            taunters.PushBack(slot);
        }
    }
    return taunters;
}

int CardsCollection::FirstEmptySlot() const {
    for (int slot = 0; slot < std::min(Count(), PartySlots); ++slot) {
        if (At(slot) == nullptr) {
            return slot;
        }
    }
    return -1;
}

int CardsCollection::GetRandomCard(RandomGenerator& random, const Filter& filter) const {
    SmallList<int, PartySlots> candidates;
    for (int slot = 0; slot < std::min(Count(), PartySlots); ++slot) {
        const Card* card = At(slot);
        if (card != nullptr && (!filter || filter(*card))) {
            candidates.PushBack(slot);
        }
    }
    // Returning before the draw leaves the generator's sequence as it was, so a pick without
    // candidates does not change later random results.
    if (candidates.Empty()) {
        return -1;
    }
    // The draw picks a place in the candidate list, not a slot: with slots 1 and 3 passing, a draw
    // of 1 gives slot 3.
    return candidates[static_cast<std::size_t>(random.Next(static_cast<int>(candidates.Count())))];
}

int CardsCollection::GetRandomEmptySlot(RandomGenerator& random) const {
    SmallList<int, PartySlots> empty;
    for (int slot = 0; slot < std::min(Count(), PartySlots); ++slot) {
        if (At(slot) == nullptr) {
            empty.PushBack(slot);
        }
    }
    if (empty.Empty()) {
        return -1;
    }
    return empty[static_cast<std::size_t>(random.Next(static_cast<int>(empty.Count())))];
}

CardsCollection CardsCollection::Clone() const {
    CardsCollection copy(_type);
    // The constructor has already given a party its four empty slots; without clearing them the
    // copy would have eight.
    copy._cards.clear();
    copy._cards.reserve(_cards.size());
    for (const auto& card : _cards) {
        if (card) {
            copy._cards.emplace_back(card->Clone());
        } else {
            copy._cards.emplace_back();
        }
    }
    return copy;
}

void CardsCollection::SaveState(GameSession& session, const std::string& prefix) const {
    session.AddValue(prefix + "Length", Count());
    for (int i = 0; i < Count(); ++i) {
        const Card* card = At(i);
        // The flag is written for empty slots too, because LoadState expects one for each position
        // up to the length.
        session.AddValue(prefix + std::to_string(i), card != nullptr);
        if (card != nullptr) {
            card->SaveState(session, prefix + "Card" + std::to_string(i));
        }
    }
}

bool CardsCollection::LoadState(const GameSession& session, const std::string& prefix) {
    *this = CardsCollection(_type);
    const auto length = ReadSavedInt(session, prefix + "Length");
    if (!length || *length < 0 || (_type == Type::Party && *length != PartySlots)) {
        platform::Log::Warning("Saved cards '" + prefix + "' have no valid length.");
        return false;
    }
    // Cards are gathered in a local list and moved in only at the end, so a failure halfway leaves
    // no partial content behind.
    std::vector<std::optional<Card>> cards(static_cast<std::size_t>(*length));
    for (std::int32_t i = 0; i < *length; ++i) {
        const auto present = ReadSavedBool(session, prefix + std::to_string(i));
        if (!present) {
            platform::Log::Warning("Saved cards '" + prefix + "' miss the flag of position " + std::to_string(i) + ".");
            return false;
        }
        if (*present) {
            cards[static_cast<std::size_t>(i)] = Card::Create(session, prefix + "Card" + std::to_string(i));
            if (!cards[static_cast<std::size_t>(i)]) {
                return false;
            }
        }
    }
    // A hand may not have gaps: a saved length of 3 with the middle position absent gives two
    // cards. A party keeps its empty slots.
    if (_type == Type::Hand) {
        std::erase_if(cards, [](const auto& card) { return !card.has_value(); });
    }
    _cards = std::move(cards);
    return true;
}

bool CardsCollection::operator==(const CardsCollection& other) const {
    // Position counts: the same cards in another order or in other slots are not equal.
    return _type == other._type && _cards == other._cards;
}

}  // namespace Alpha

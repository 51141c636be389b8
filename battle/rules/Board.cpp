/*
 * Numbers the cards of one battle and finds them again by id. A card gets its id when it is added,
 * Locate searches both armies' zones for it, and Find, SideOf and Unit build on that search.
 * Register hands out _nextId without looking for duplicates, so copying and loading a board must
 * keep the counter in step with the ids in use.
 */
#include "battle/rules/Board.hpp"

#include "core/session/GameSession.hpp"

namespace Alpha {

Board::Board() : Armies{Army(true), Army(false)} {}

Card& Board::Register(Card& card) {
    card.Id = _nextId++;
    return card;
}

// The id is set before the move, which carries it into the zone with the card.
Card& Board::AddToHand(int side, Card card) {
    Register(card);
    return Side(side).AddToHand(std::move(card));
}

Card& Board::AddToParty(int side, int slot, Card card) {
    Register(card);
    return Side(side).InsertIntoParty(slot, std::move(card));
}

std::optional<Board::Place> Board::Locate(CardId card) const {
    // A card that was never registered still has NoCard as its id, so without this test the search
    // could match one.
    if (card == NoCard) {
        return std::nullopt;
    }
    // The parties first: the rules look for party cards far more often than for hand cards.
    for (const auto zone : {CardsCollection::Type::Party, CardsCollection::Type::Hand}) {
        for (int side = PlayerSide; side <= EnemySide; ++side) {
            const Army& army = Side(side);
            const CardsCollection& cards = zone == CardsCollection::Type::Party ? army.Party : army.Hand;
            if (const int index = cards.GetCardIndex(card); index >= 0) {
                return Place{side, zone, index};
            }
        }
    }
    return std::nullopt;
}

// The pointer leads into the zone's own storage, so it holds only until that zone changes; keep
// the id and look again.
Card* Board::Find(CardId card) {
    const auto place = Locate(card);
    if (!place) {
        return nullptr;
    }
    Army& army = Side(place->Side);
    return (place->Zone == CardsCollection::Type::Party ? army.Party : army.Hand).At(place->Index);
}

const Card* Board::Find(CardId card) const {
    return const_cast<Board*>(this)->Find(card);
}

int Board::SideOf(CardId card) const {
    const auto place = Locate(card);
    return place ? place->Side : -1;
}

IUnit* Board::Unit(UnitRef unit) {
    if (unit.IsHero()) {
        return &Side(unit.Side).Hero;
    }
    return Find(unit.Card);
}

std::array<bool, CardsCollection::PartySlots + 1> Board::GetTargetsMask(int side) const {
    return Side(side).GetTargetsMask(HeroProtected);
}

Board Board::Snapshot() const {
    Board copy;
    copy.Armies = {Armies[0].Clone(), Armies[1].Clone()};
    copy.HeroProtected = HeroProtected;
    // The clones keep their ids, so the copy counts on from the same number; from 0 it would
    // repeat ids already in use.
    copy._nextId = _nextId;
    return copy;
}

void Board::SaveState(GameSession& session) const {
    Armies[0].SaveState(session);
    Armies[1].SaveState(session);
}

bool Board::LoadState(const GameSession& session) {
    // Reads both into a copy first, so a bad second army leaves the first one untouched.
    Board probe = *this;
    if (!probe.Armies[0].LoadState(session) || !probe.Armies[1].LoadState(session)) {
        return false;
    }
    Armies[0].LoadState(session);
    Armies[1].LoadState(session);
    Renumber();
    return true;
}

// Empty party slots use up no id. With two cards in the first hand and one in the first party,
// these get 0, 1 and 2, and the second army starts at 3.
void Board::Renumber() {
    _nextId = 0;
    for (Army& army : Armies) {
        for (CardsCollection* zone : {&army.Hand, &army.Party}) {
            for (int i = 0; i < zone->Count(); ++i) {
                if (Card* card = zone->At(i)) {
                    Register(*card);
                }
            }
        }
    }
}

// _nextId is left out, so boards that would number their next card differently can still be equal.
bool Board::operator==(const Board& other) const {
    return Armies == other.Armies && HeroProtected == other.HeroProtected;
}

}  // namespace Alpha

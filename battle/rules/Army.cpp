/*
 * Moves cards between one side's hand and party while telling the linked view, works out what an
 * enemy may attack, and copies, compares, saves and loads the side. An insertion into the party is
 * shown after the card is placed and a removal before it is taken, so the view is handed a card
 * that is in the zone both times. Without a view the same moves run silently.
 */
#include "battle/rules/Army.hpp"

#include "battle/rules/saved_values.hpp"
#include "core/session/GameSession.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>
#include <string>

namespace Alpha {

void Army::SetPower(std::int32_t value) {
    _power = std::clamp(value, 0, MaxSpendablePower);
}

// The hero holds its own link because its SetHP and SetActive report to the view themselves, so
// both links have to change together.
void Army::SetView(IArmyView* view) {
    View.Set(view);
    Hero.View.Set(view);
}

// In one pass, visible cards count as targets until the first visible taunter, which clears the
// earlier ones; after it only taunters are added. A plain card, a taunter, an empty slot and a
// taunter give 0,1,0,1, and 0 for the hero. A stealthed taunter is skipped, so it covers nobody.
std::array<bool, CardsCollection::PartySlots + 1> Army::GetTargetsMask(bool heroProtected) const {
    std::array<bool, CardsCollection::PartySlots + 1> mask{};
    bool tauntFound = false;
    for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
        const Card* card = Party.At(slot);
        if (card == nullptr || card->Have(Ability::Stealth)) {
            continue;
        }
        if (card->Have(Ability::Taunt)) {
            if (!tauntFound) {
                std::fill(mask.begin(), mask.begin() + slot, false);
            }
            mask[static_cast<std::size_t>(slot)] = true;
            tauntFound = true;
        } else if (!tauntFound) {
            mask[static_cast<std::size_t>(slot)] = true;
        }
    }
    mask[CardsCollection::PartySlots] = !tauntFound && !heroProtected;
    return mask;
}

// The view picks the position; -1, which is also the value without a view, appends.
Card& Army::AddToHand(Card card) {
    int position = -1;
    if (View) {
        position = View->AddToHand(card);
    }
    return position >= 0 ? Hand.Insert(position, std::move(card)) : Hand.Append(std::move(card));
}

Card& Army::InsertIntoParty(int slot, Card card) {
    Card& placed = Party.Insert(slot, std::move(card));
    if (View) {
        View->AddToParty(slot, placed);
    }
    return placed;
}

std::optional<Card> Army::TakeFromParty(int slot) {
    if (View) {
        if (Card* card = Party.At(slot)) {
            View->RemoveFromParty(slot, *card);
        }
    }
    return Party.Take(slot);
}

std::optional<Card> Army::TakeFromHand(int position) {
    if (View) {
        if (Card* card = Hand.At(position)) {
            View->RemoveFromHand(*card);
        }
    }
    return Hand.Take(position);
}

Army Army::Clone() const {
    Army copy(IsPlayer);
    copy.MaxPower = MaxPower;
    copy._power = _power;
    copy.Hero.SetHP(Hero.HP());
    copy.Hand = Hand.Clone();
    copy.Party = Party.Clone();
    return copy;
}

void Army::SaveState(GameSession& session) const {
    const std::string side(IsPlayer ? PLAYER : ENEMY);
    session.AddValue(side + "MaxPower", MaxPower);
    session.AddValue(side + "Power", _power);
    Hero.SaveState(session, side);
    Hand.SaveState(session, side + std::string(HAND));
    Party.SaveState(session, side + std::string(PARTY));
}

bool Army::LoadState(const GameSession& session) {
    const std::string side(IsPlayer ? PLAYER : ENEMY);
    const auto maxPower = ReadSavedInt(session, side + "MaxPower");
    const auto power = ReadSavedInt(session, side + "Power");
    // Everything is read into locals first, so a failure halfway changes nothing. This temporary
    // hero has no view, so its SetHP shows nothing either.
    ArmyHero hero(IsPlayer, 0);
    CardsCollection hand(CardsCollection::Type::Hand);
    CardsCollection party(CardsCollection::Type::Party);
    if (!maxPower || !power || !hero.LoadState(session, side) || !hand.LoadState(session, side + std::string(HAND)) ||
        !party.LoadState(session, side + std::string(PARTY))) {
        platform::Log::Warning("Saved army '" + side + "' is missing or malformed.");
        return false;
    }
    MaxPower = *maxPower;
    SetPower(*power);
    Hero.SetHP(hero.HP());
    Hand = std::move(hand);
    Party = std::move(party);
    return true;
}

bool Army::operator==(const Army& other) const {
    return IsPlayer == other.IsPlayer && MaxPower == other.MaxPower && _power == other._power &&
           Hero.HP() == other.Hero.HP() && Hand == other.Hand && Party == other.Party;
}

}  // namespace Alpha

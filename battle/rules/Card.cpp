/*
 * Keeps one card's HP, attack, abilities and turn flags consistent, and tells the view, when there
 * is one, what changed. A card starts from its level's table row, and buffs, damage and status
 * effects then alter the current values. Whether it may attack is stored separately from the flags
 * it follows from: SpendAttack and SetFreezed change only the flags, and UpdateAttackAvailability
 * or Untap must run before the stored answer reflects them. Clone and Create both build a fresh
 * card first and then overwrite its values, which makes the order of their steps matter.
 */
#include "battle/rules/Card.hpp"

#include "battle/rules/saved_values.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/saturate.hpp"
#include "core/session/GameSession.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>

namespace Alpha {

Card::Card(CardType type, std::int32_t level) : _type(type) {
    SetLevel(level);
    for (const Ability ability : Data().Abilities) {
        Gain(ability);
    }
}

Card Card::FromProfile(CardType type) {
    return Card(type, CardsLibrary::Cards()[static_cast<std::size_t>(type)].Level());
}

const CardData& Card::Data() const {
    return CardsLibrary::Cards()[static_cast<std::size_t>(_type)];
}

void Card::SetRawHP(std::int32_t value) {
    _hp = std::max(value, 0);
    if (View) {
        View->ShowHP(_hp);
    }
}

void Card::SetHP(std::int32_t value) {
    // The inner max matters for the shield test: the two-argument form compares the value with the
    // current HP before SetRawHP clamps it.
    SetHP(std::max(value, 0), false);
}

void Card::SetHP(std::int32_t value, bool ignoreShield) {
    // Only a loss meets the shield, and its size does not matter: at 5 HP with a shield, setting 2
    // removes the shield and leaves 5. Healing or an equal value passes straight through.
    if (!ignoreShield && value < _hp && HaveShield()) {
        DeactivateShield();
        return;
    }
    SetRawHP(value);
}

void Card::SetATK(std::int32_t value) {
    _atk = value;
    if (View) {
        // The view gets the attack as the rules read it: a stored -2 is shown as 1, while later
        // buffs still count from -2.
        View->ShowATK(ATK());
    }
}

// The upper limit is the length of the attack table, and InbornHP uses the same level as an index,
// so the HP table must be at least as long. Current HP and attack are overwritten, so earlier
// damage and buffs are lost.
void Card::SetLevel(std::int32_t value) {
    const auto levels = static_cast<std::int32_t>(Data().ATK.size());
    _lvl = value < 1 ? 1 : std::min(value, levels);
    SetATK(InbornATK());
    SetHP(std::max(InbornHP(), 0), true);
    MaxHP = _hp;
}

void Card::Unlock() {
    // Tests the level stored in the library, not this card's own _lvl.
    if (Data().Level() < 1) {
        SetLevel(1);
    }
}

std::int32_t Card::InbornHP() const {
    return Data().HP[static_cast<std::size_t>(_lvl - 1)];
}

std::int32_t Card::InbornATK() const {
    return Data().ATK[static_cast<std::size_t>(_lvl - 1)];
}

// The rise is taken in 64 bits, as the difference of two 32-bit values can overflow. With HP 3 of
// 5, a new maximum of 8 gives a rise of 3 and HP 6; a new maximum of 4 leaves HP at 3. HP never
// drops here, so the shield is not spent.
void Card::SetMaxHP(std::int32_t value) {
    const std::int64_t rise = static_cast<std::int64_t>(value) - MaxHP;
    const std::int64_t hp = rise > 0 ? _hp + rise : _hp;
    SetHP(SaturateToInt32(std::max<std::int64_t>(hp, 0)), false);
    MaxHP = value;
}

void Card::SetAbleToAttack(bool value) {
    _ableToAttack = value && !_freezed;
}

// Thawing alone does not give an attack back; UpdateAttackAvailability or Untap has to follow.
void Card::SetFreezed(bool value) {
    _freezed = value;
    if (View) {
        View->ShowEffect(ICardView::Effect::Freeze, value);
    }
}

// Asks the card table, not the current list, so an inborn ability the card has since lost still
// counts.
bool Card::HaveInborn(Ability ability) const {
    const auto& inborn = Data().Abilities;
    return std::find(inborn.begin(), inborn.end(), ability) != inborn.end();
}

int Card::CountOf(Ability ability) const {
    return static_cast<int>(std::count(Abilities.begin(), Abilities.end(), ability));
}

void Card::ActivateShield() {
    if (View) {
        View->ShowEffect(ICardView::Effect::Shield, true);
    }
}

void Card::DeactivateShield() {
    Abilities.RemoveFirst(Ability::Shield);
    if (View) {
        View->ShowEffect(ICardView::Effect::Shield, false);
    }
}

void Card::ActivateTaunt() {
    if (View) {
        View->ShowEffect(ICardView::Effect::Taunt, true);
    }
}

void Card::DeactivateTaunt() {
    if (View) {
        View->ShowEffect(ICardView::Effect::Taunt, false);
    }
}

void Card::ActivateStealth() {
    // Only the taunt effect is hidden. The ability stays in the list, so DeactivateStealth can
    // show it again.
    DeactivateTaunt();
    if (View) {
        View->ShowEffect(ICardView::Effect::Stealth, true);
    }
}

void Card::DeactivateStealth(bool checkTaunt) {
    if (!Have(Ability::Stealth)) {
        return;
    }
    Abilities.RemoveFirst(Ability::Stealth);
    if (checkTaunt && Have(Ability::Taunt)) {
        ActivateTaunt();
    }
    if (View) {
        View->ShowEffect(ICardView::Effect::Stealth, false);
    }
}

void Card::ActivateHaste() {
    // Only a card still in its summoning sickness gains attacks here; one that has already spent
    // its attack this turn does not get another.
    if (PostSummoninSickness) {
        PostSummoninSickness = false;
        AttackedThisTurn = false;
        UsedSecondTurn = false;
        _ableToAttack = !_freezed;
    }
    if (View) {
        View->ShowAbilityIcon(Ability::Haste, true);
    }
}

void Card::DeactivateHaste() {
    Abilities.RemoveFirst(Ability::Haste);
    if (View) {
        View->ShowAbilityIcon(Ability::Haste, false);
    }
}

// A card that has attacked gets one more attack: UsedSecondTurn is set, so SpendAttack goes
// straight to AttackedThisTurn. One that has not attacked gets two. A card with summoning sickness
// waits for Haste or Untap, which clear both flags.
void Card::ActivateDoubleTurn() {
    if (!PostSummoninSickness) {
        if (AttackedThisTurn) {
            AttackedThisTurn = false;
            UsedSecondTurn = true;
        } else {
            UsedSecondTurn = false;
        }
        _ableToAttack = !_freezed;
    }
    if (View) {
        View->ShowAbilityIcon(Ability::DoubleTurn, true);
    }
}

void Card::DeactivateDoubleTurn() {
    Abilities.RemoveFirst(Ability::DoubleTurn);
    // UsedSecondTurn means one attack of the pair is already spent, so losing the ability ends the
    // card's attacks for the turn. Otherwise the extra attack is marked as used and the ordinary
    // one stays.
    if (UsedSecondTurn) {
        AttackedThisTurn = true;
        _ableToAttack = false;
    } else {
        UsedSecondTurn = true;
    }
    if (View) {
        View->ShowAbilityIcon(Ability::DoubleTurn, false);
    }
}

void Card::Untap() {
    UsedSecondTurn = false;
    PostSummoninSickness = false;
    AttackedThisTurn = false;
    _ableToAttack = !_freezed;
}

bool Card::UpdateAttackAvailability() {
    // Summoning sickness needs no test of its own, because a new card starts with AttackedThisTurn
    // set.
    _ableToAttack = !AttackedThisTurn && !_freezed;
    return _ableToAttack;
}

void Card::SpendAttack() {
    // With DoubleTurn the first attack sets only UsedSecondTurn, so the card is still available
    // after the next update; the second sets AttackedThisTurn.
    if (Have(Ability::DoubleTurn) && !UsedSecondTurn) {
        UsedSecondTurn = true;
    } else {
        AttackedThisTurn = true;
    }
}

void Card::Reset() {
    AttackedThisTurn = true;
    UsedSecondTurn = true;
    _ableToAttack = false;
    SetFreezed(false);
    // The shield goes before HP is set: a buffed card falling from 7 to 4 would otherwise spend it
    // and stay at 7.
    DeactivateShield();
    DeactivateStealth(false);
    SetMaxHP(InbornHP());
    // SetMaxHP only shifts HP by a rise, so HP needs setting as well: HP 2 of 3 with an inborn 5
    // becomes 4 there and 5 here.
    SetHP(InbornHP(), false);
    SetATK(InbornATK());
    Abilities.Clear();
    for (const Ability ability : Data().Abilities) {
        Gain(ability);
    }
    if (View) {
        View->RebuildAbilityIcons();
    }
    OnDeath.Clear();
}

Card Card::Clone() const {
    Card copy(_type, _lvl);
    copy.Id = Id;
    copy.MaxHP = MaxHP;
    // The fresh copy already has its inborn abilities, so a wounded card's lower HP would be
    // absorbed by an inborn shield if the shield were consulted.
    copy.SetHP(std::max(_hp, 0), true);
    copy._atk = _atk;
    copy.Abilities = Abilities;
    copy.PostSummoninSickness = PostSummoninSickness;
    copy._freezed = _freezed;
    copy.AttackedThisTurn = AttackedThisTurn;
    copy.UsedSecondTurn = UsedSecondTurn;
    // A card frozen after its availability was stored is copied as unable to attack, so the clone
    // can differ from its source under operator==.
    copy._ableToAttack = _ableToAttack && !_freezed;
    return copy;
}

bool Card::operator==(const Card& other) const {
    // Compares the stored attack, so 0 and 1 differ although ATK() reads both as 1.
    return Id == other.Id && _type == other._type && _hp == other._hp && _atk == other._atk &&
           _lvl == other._lvl && MaxHP == other.MaxHP && _ableToAttack == other._ableToAttack &&
           _freezed == other._freezed && PostSummoninSickness == other.PostSummoninSickness &&
           AttackedThisTurn == other.AttackedThisTurn && UsedSecondTurn == other.UsedSecondTurn &&
           Abilities == other.Abilities && OnDeath == other.OnDeath && OnEndOfTurn == other.OnEndOfTurn &&
           Destroyed == other.Destroyed;
}

std::string Card::ToString() const {
    return "Card " + std::string(CardTypeName(_type)) + " [" + std::to_string(_hp) + "/" +
           std::to_string(ATK()) + "]";
}

// Keys under the prefix: "Type", "Level", "HP", "ATK" (stored attack), "Freezed",
// "Attacked", "SecondTurn", "AbleToAttack", "Abilities" (the count) and "Ability{i}".
// "MaxHP" and "PostSummoninSickness" come on top, so a buffed card restores with its
// maximum and its sickness; saves written before them restore without (level's HP as the
// maximum, sick).
void Card::SaveState(GameSession& session, const std::string& prefix) const {
    // The id and the handlers are not saved; Board::Renumber gives restored cards new ids.
    session.AddValue(prefix + "Type", static_cast<std::int32_t>(_type));
    session.AddValue(prefix + "Level", _lvl);
    session.AddValue(prefix + "HP", _hp);
    session.AddValue(prefix + "ATK", _atk);
    session.AddValue(prefix + "Freezed", _freezed);
    session.AddValue(prefix + "Attacked", AttackedThisTurn);
    session.AddValue(prefix + "SecondTurn", UsedSecondTurn);
    session.AddValue(prefix + "AbleToAttack", _ableToAttack);
    session.AddValue(prefix + "Abilities", static_cast<std::int32_t>(Abilities.Count()));
    for (std::size_t i = 0; i < Abilities.Count(); ++i) {
        session.AddValue(prefix + "Ability" + std::to_string(i), static_cast<std::int32_t>(Abilities[i]));
    }
    session.AddValue(prefix + "MaxHP", MaxHP);
    session.AddValue(prefix + "PostSummoninSickness", PostSummoninSickness);
}

std::optional<Card> Card::Create(const GameSession& session, const std::string& prefix) {
    const auto type = ReadSavedInt(session, prefix + "Type");
    const auto level = ReadSavedInt(session, prefix + "Level");
    const auto hp = ReadSavedInt(session, prefix + "HP");
    const auto atk = ReadSavedInt(session, prefix + "ATK");
    const auto freezed = ReadSavedBool(session, prefix + "Freezed");
    const auto attacked = ReadSavedBool(session, prefix + "Attacked");
    const auto secondTurn = ReadSavedBool(session, prefix + "SecondTurn");
    const auto able = ReadSavedBool(session, prefix + "AbleToAttack");
    const auto count = ReadSavedInt(session, prefix + "Abilities");
    // The level is not checked here because the constructor clamps it, so a saved 0 restores as
    // level 1.
    if (!type || !level || !hp || !atk || !freezed || !attacked || !secondTurn || !able || !count ||
        *type < 0 || *type >= CardTypeCount || *count < 0) {
        platform::Log::Warning("Saved card '" + prefix + "' is missing or malformed.");
        return std::nullopt;
    }
    Card card(static_cast<CardType>(*type), *level);
    // Skips the shield for the same reason as Clone: the constructor may just have given the card
    // one.
    card.SetHP(std::max(*hp, 0), true);
    card.SetATK(*atk);
    // Must come before SetAbleToAttack, which refuses a frozen card.
    card.SetFreezed(*freezed);
    card.AttackedThisTurn = *attacked;
    card.UsedSecondTurn = *secondTurn;
    card.SetAbleToAttack(*able);
    // The saved list already includes the inborn abilities, so keeping the constructor's would
    // double them.
    card.Abilities.Clear();
    for (std::int32_t i = 0; i < *count; ++i) {
        const auto ability = ReadSavedInt(session, prefix + "Ability" + std::to_string(i));
        if (!ability || *ability < 0 || *ability >= AbilityCount) {
            platform::Log::Warning("Saved card '" + prefix + "' has a malformed ability.");
            return std::nullopt;
        }
        if (!card.Abilities.PushBack(static_cast<Ability>(*ability))) {
            platform::Log::Warning("Saved card '" + prefix + "' has too many abilities; the rest are dropped.");
            break;
        }
    }
    if (const auto maxHP = ReadSavedInt(session, prefix + "MaxHP")) {
        card.MaxHP = *maxHP;
    }
    if (const auto sick = ReadSavedBool(session, prefix + "PostSummoninSickness")) {
        card.PostSummoninSickness = *sick;
    }
    return card;
}

}  // namespace Alpha

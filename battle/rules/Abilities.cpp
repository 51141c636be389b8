/*
 * Plays a card and carries out its on-play effects. OnCardPlay first ties the card to the board
 * through Triggers, then hands over to a Play, which walks the card's ability list and sends each
 * ability to its case. The effects share two results: the longest wait asked for and the record of
 * random choices. Cards are passed about by id and looked up again, because an effect may move or
 * kill them. A move between parties is bracketed by PrepareForExclude before it and PostInclude
 * after it.
 */
#include "battle/rules/Abilities.hpp"

#include "battle/rules/Combat.hpp"
#include "battle/rules/Triggers.hpp"
#include "battle/rules/zone_events.hpp"
#include "core/random.hpp"

#include <algorithm>
#include <array>

namespace Alpha {
namespace {

constexpr float TauntDelay = 0.6f;
constexpr float ShotDelay = 1.3f;
constexpr float MinPlayDelay = 0.2f;
// HitR8: the shots leave 0.4 s apart; the last one lands 1.3 s after it left, plus 0.5 s.
constexpr float VolleyStep = 0.4f;
// Counted from the moment the last shot leaves: 1.8 s. Volley adds 0.4 s for each shot before it.
constexpr float VolleyTail = 1.3f + 0.5f;
constexpr int VolleyShots = 8;

// The delays of the ability table, by ability id; 0 where none is named (GiveTauntR and
// the taking abilities wait only when they took something, and HitR8 by its shots).
constexpr std::array<float, AbilityCount> Delays = [] {
    std::array<float, AbilityCount> delays{};
    using enum Ability;
    for (const Ability ability : {Taunt, Stealth, Shield, ControlPP1, Deshielding, Destealthing, WildWind, Freeze,
                                  GiveTauntR, ControlPH1, ControlHH2, ReturnToHandR, PartySwap}) {
        delays[static_cast<std::size_t>(ability)] = TauntDelay;
    }
    for (const Ability ability :
         {HitAll1, HitAll2, RandomKill, HitHero10, HitAllH2, DoubleShot3, DestroyAll, HitHero5}) {
        delays[static_cast<std::size_t>(ability)] = ShotDelay;
    }
    return delays;
}();

using Values = AbilityRecord::Values;

// Lists ids in slot order as the party stands now. Callers walk this copy, so shots and moves may
// empty slots without disturbing their loop. `skip` leaves one card out; NoCard leaves nobody out.
SmallList<CardId, CardsCollection::PartySlots> PartyCards(Board& board, int side, CardId skip = NoCard) {
    SmallList<CardId, CardsCollection::PartySlots> cards;
    const CardsCollection& party = board.Side(side).Party;
    for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
        const Card* card = party.At(slot);
        if (card != nullptr && card->Id != skip) {
            cards.PushBack(card->Id);
        }
    }
    return cards;
}

// Applies `action` to each card of the party of `side` (but `skip`) as it stands when the
// action reaches it: cards that died meanwhile are left out.
template <class F>
void ForEachCard(Board& board, int side, CardId skip, F&& action) {
    for (const CardId id : PartyCards(board, side, skip)) {
        if (Card* card = board.Find(id)) {
            action(*card);
        }
    }
}

// One recorded value, or none when the record is shorter.
int RecordedAt(const Values* replay, std::size_t index) {
    // -1 stands for a missing value, which SummonOne and TakeFromHand turn away by their range
    // checks.
    return replay != nullptr && index < replay->Count() ? (*replay)[index] : -1;
}

// The slot chosen in the party: the recorded one (whatever is there now), or one drawn
// among the cards passing `filter`. -1 when there is no card.
int ChooseSlot(BattleContext context, int side, const Values* replay, const CardsCollection::Filter& filter) {
    CardsCollection& party = context.Board.Side(side).Party;
    if (replay != nullptr) {
        // A replay draws nothing from the generator and does not consult `filter`; an empty slot
        // gives -1, as an unsuccessful draw does.
        const int slot = RecordedAt(replay, 0);
        return party.At(slot) != nullptr ? slot : -1;
    }
    return party.GetRandomCard(context.Random, filter);
}

// The state of one play: who plays, against which side, what is replayed, and the wait and record
// built up while the effects run one after another.
class Play {
public:
    Play(BattleContext context, CardId card, int enemySide, const AbilityRecord* data)
        : _context(context), _board(context.Board), _card(card), _enemy(enemySide), _data(data) {}

    // Runs the abilities in list order. The waits are not added up: a Freeze (0.6 s) and a
    // HitHero10 (1.3 s) on one card give a `time` of 1.3 s.
    AbilityRecord Run(float& time) {
        _delay = MinPlayDelay;
        for (std::size_t i = 0;; ++i) {
            // Looked up anew for each ability, since the one before may have killed the card,
            // moved it or changed its list. Once the card is gone, its remaining abilities do not
            // run.
            const Card* card = _board.Find(_card);
            if (card == nullptr || i >= card->Abilities.Count()) {
                break;
            }
            const Ability ability = card->Abilities[i];
            // Without a record, or with one that has no entry for this ability, `replay` is null
            // and the ability makes its choice afresh.
            Apply(ability, _data != nullptr ? _data->Find(ability) : nullptr);
        }
        time = _delay;
        return _record;
    }

private:
    // Has no null check: the card must be on the board. Run has just found it when it calls Apply,
    // so the lookup holds at the start of an effect.
    Card& Self() { return *_board.Find(_card); }
    int Own() const { return _board.SideOf(_card); }
    // Keeps the longest wait, so the order of the abilities does not change the final delay.
    void Wait(float seconds) { _delay = std::max(_delay, seconds); }
    void Wait(Ability ability) { Wait(Abilities::Delay(ability)); }

    void Apply(Ability ability, const Values* replay) {
        using enum Ability;
        switch (ability) {
        case Taunt:
            Wait(ability);
            Self().ActivateTaunt();
            break;
        case Stealth:
            Wait(ability);
            Self().ActivateStealth();
            break;
        case Shield:
            Wait(ability);
            Self().ActivateShield();
            break;
        case Haste: {
            Card& self = Self();
            // Haste asks for no wait, so on its own it leaves the 0.2 s minimum.
            self.PostSummoninSickness = false;
            self.AttackedThisTurn = false;
            self.UsedSecondTurn = false;
            self.SetAbleToAttack(true);
            break;
        }
        case HealthUp1:
        case HealthUp2: {
            const int rise = ability == HealthUp1 ? 1 : 2;
            // The played card is skipped, so the rise goes to its neighbours: with HealthUp2 a
            // maximum of 4 becomes 6.
            ForEachCard(_board, Own(), _card, [rise](Card& card) { card.SetMaxHP(card.MaxHP + rise); });
            break;
        }
        case HealthUpR5:
            // The closing `false` means no wait, unlike GiveTauntR and ReturnToHandR; the chosen
            // slot is recorded all the same.
            ChooseInOwnParty(ability, replay, [](const Card&) { return true; },
                             [](Card& card) { card.SetMaxHP(card.MaxHP + 5); }, false);
            break;
        case HealAll:
            ForEachCard(_board, Own(), _card, [](Card& card) {
                card.SetHP(card.MaxHP);
                if (card.View) {
                    card.View->PlayHeal();
                }
            });
            break;
        case AttackUpBuff:
            // NoCard skips nobody, so the played card gets the extra point of attack too.
            ForEachCard(_board, Own(), NoCard, [](Card& card) { card.SetATK(card.ATK() + 1); });
            break;
        case HealHero5: {
            Army& own = _board.Side(Own());
            own.Hero.SetHP(own.Hero.HP() + 5);
            if (own.View) {
                own.View->PlayHeroHeal();
            }
            break;
        }
        case HitHero10:
        case HitHero5: {
            Wait(ability);
            Army& enemy = _board.Side(_enemy);
            // The hero loses HP directly here, without a Combat shot.
            enemy.Hero.SetHP(enemy.Hero.HP() - (ability == HitHero10 ? 10 : 5));
            if (enemy.View) {
                enemy.View->PlayHeroBlaze();
            }
            break;
        }
        case HitAll1:
        case HitAll2:
        case HitAllH2: {
            Wait(ability);
            const int damage = ability == HitAll1 ? 1 : 2;
            // The targets are listed before the first shot, so deaths along the way cannot shift
            // the slots under the loop. The hero, for HitAllH2, is hit after the cards.
            for (const CardId target : PartyCards(_board, _enemy)) {
                Combat::AbilityShot(_context, _card, {_enemy, target}, damage, 0.0f);
            }
            if (ability == HitAllH2) {
                Combat::AbilityShot(_context, _card, UnitRef::Hero(_enemy), damage, 0.0f);
            }
            break;
        }
        case DoubleShot3:
            DoubleShot();
            break;
        case RandomKill: {
            Wait(ability);
            // The wait above stands even when the party is empty; then the slot is -1, nobody is
            // killed and nothing is recorded.
            const int slot = ChooseSlot(_context, _enemy, replay, {});
            if (slot >= 0) {
                Kill(*_board.Side(_enemy).Party.At(slot));
                _record.Set(ability, {slot});
            }
            break;
        }
        case DestroyAll:
            Wait(ability);
            // The played card is left out and survives its own effect. Its party goes first, then
            // the opposing one, each listed just before its turn, so the second list already
            // reflects what the first round of deaths did.
            ForEachCard(_board, Own(), _card, [this](Card& card) { Kill(card); });
            ForEachCard(_board, _enemy, NoCard, [this](Card& card) { Kill(card); });
            break;
        case Deshielding:
            Wait(ability);
            ForBothParties([](Card& card) { card.DeactivateShield(); });
            break;
        case Destealthing:
            Wait(ability);
            ForBothParties([](Card& card) { card.DeactivateStealth(true); });
            break;
        case Freeze:
            Wait(ability);
            ForEachCard(_board, _enemy, NoCard, [](Card& card) { card.SetFreezed(true); });
            if (Self().View) {
                Self().View->PlaySound("Audio/Cards/Abilities/blizzard");
            }
            break;
        case AllEqualHealth1:
            ForBothParties([](Card& card) {
                // The maximum comes down before the HP, so both end at 1.
                card.SetMaxHP(1);
                card.SetHP(1, true);
            });
            break;
        case SwapParameters:
            SwapAll();
            break;
        case AllEqualAttack1:
            AllAttackOne();
            break;
        case GiveTauntR:
            // The filter passes over cards that already have Taunt, so a fresh draw is not wasted
            // on one; if nobody qualifies there is no wait and no record.
            ChooseInOwnParty(ability, replay, [](const Card& card) { return !card.Have(Ability::Taunt); },
                             [](Card& card) {
                                 card.Gain(Ability::Taunt);
                                 card.ActivateTaunt();
                             },
                             true);
            break;
        case SoldierSummon:
        case BombSummon:
            SummonOne(ability, replay);
            break;
        case ReleaseBikers:
        case ReleaseLikes:
            SummonEverywhere(ability == ReleaseBikers ? CardType::BikerToken : CardType::LikeToken);
            break;
        case WildWind:
            Wait(ability);
            WindAway();
            break;
        case ControlPH1: {
            const int slot = ChooseSlot(_context, _enemy, replay, {});
            if (slot >= 0) {
                // The target is the player's own side, so the enemy's card changes owner and lands
                // in the hand of whoever played this one. The wait and the record follow only when
                // a card was found.
                Abilities::ReturnToHand(_context, _board.Side(_enemy).Party.At(slot)->Id, Own());
                Wait(ability);
                _record.Set(ability, {slot});
            }
            break;
        }
        case ReturnToHandR:
            ChooseInOwnParty(ability, replay, [](const Card&) { return true; }, {}, true);
            break;
        case ControlPP1:
            TakeIntoParty(replay);
            break;
        case ControlHH2:
            TakeFromHand(replay);
            break;
        case HitR8:
            Volley(replay);
            break;
        case PartySwap:
            Wait(ability);
            SwapParties();
            break;
        default:
            break;
        }
    }

    // Both calls pass NoCard, so the played card is affected as well. Its own party goes first,
    // and the opposing one is listed after that is done.
    template <class F>
    void ForBothParties(F&& action) {
        ForEachCard(_board, Own(), NoCard, action);
        ForEachCard(_board, _enemy, NoCard, action);
    }

    // HealthUpR5, GiveTauntR and ReturnToHandR: a random other card of its own party
    // passing `filter`; with an empty `action` the card goes back to its own hand.
    void ChooseInOwnParty(Ability ability, const Values* replay, const CardsCollection::Filter& filter,
                          const std::function<void(Card&)>& action, bool waits) {
        const int own = Own();
        const CardId self = _card;
        // The played card is barred here, in addition to the caller's `filter`. The lambda holds
        // `filter` by reference, which is fine because it is used within this call.
        const int slot = ChooseSlot(_context, own, replay,
                                    [self, &filter](const Card& card) { return card.Id != self && filter(card); });
        // No other card qualifies: the ability neither waits nor leaves a record.
        if (slot < 0) {
            return;
        }
        Card& chosen = *_board.Side(own).Party.At(slot);
        if (action) {
            action(chosen);
        } else {
            // The card is moved out of its slot here, so `chosen` must not be used after this
            // call; the record below needs just the slot number.
            Abilities::ReturnToHand(_context, chosen.Id, own);
        }
        if (waits) {
            Wait(ability);
        }
        _record.Set(ability, {slot});
    }

    // A shot equal to its HP after the shield went: the card dies whatever protects it.
    void Kill(Card& card) {
        card.DeactivateShield();
        // The side is looked up because DestroyAll brings cards of both parties here. The HP is
        // read after the shield is off and becomes the damage: a card at 7 HP takes a shot of 7.
        const int side = _board.SideOf(card.Id);
        Combat::AbilityShot(_context, _card, {side, card.Id}, card.HP(), 0.0f);
    }

    // Two shots of 3 at two different cards. With one enemy card there is a single shot, and with
    // none just the wait.
    void DoubleShot() {
        Wait(Ability::DoubleShot3);
        auto targets = PartyCards(_board, _enemy);
        if (targets.Empty()) {
            return;
        }
        const CardId first = targets[static_cast<std::size_t>(_context.Random.Next(static_cast<int>(targets.Count())))];
        Combat::AbilityShot(_context, _card, {_enemy, first}, 3, 0.0f);
        // Listed again after the first shot, without its target, so the second shot cannot fall on
        // the same card or on one that has left the party.
        auto others = PartyCards(_board, _enemy, first);
        if (!others.Empty()) {
            const CardId second = others[static_cast<std::size_t>(_context.Random.Next(static_cast<int>(others.Count())))];
            Combat::AbilityShot(_context, _card, {_enemy, second}, 3, 0.0f);
        }
    }

    // Exchanges HP and attack on both sides, card by card: 2 HP and 5 attack become 5 HP and 2
    // attack.
    void SwapAll() {
        for (const int side : {Own(), _enemy}) {
            const int opposing = OtherSide(side);
            for (const CardId id : PartyCards(_board, side)) {
                // The auras come off before the values are read and go back on after the exchange;
                // otherwise what they lend to one value would be carried over into the other.
                Triggers::ManageAuras(_context, id, opposing, false, true);
                Card& card = *_board.Find(id);
                // Kept aside because the next line overwrites the HP that the attack is to
                // receive.
                const int hp = card.HP();
                card.SetHP(card.ATK(), true);
                card.SetATK(hp);
                Triggers::ManageAuras(_context, id, opposing, true, true);
            }
        }
    }

    // Both parties get their new attack before the first aura is started again. Done card by card,
    // a later SetATK could overwrite what an aura had just changed.
    void AllAttackOne() {
        const int own = Own();
        ForBothParties([](Card& card) { card.SetATK(1); });
        for (const CardId id : PartyCards(_board, own)) {
            Triggers::ActivateAuras(_context, id, _enemy, true, _card);
        }
        for (const CardId id : PartyCards(_board, _enemy)) {
            Triggers::ActivateAuras(_context, id, own, true, _card);
        }
    }

    void SummonOne(Ability ability, const Values* replay) {
        const int own = Own();
        CardsCollection& party = _board.Side(own).Party;
        // A replay reads the slot from the record and leaves the generator alone; a fresh play
        // draws one among the empty slots.
        const int slot = replay != nullptr ? RecordedAt(replay, 0) : party.GetRandomEmptySlot(_context.Random);
        // A replayed slot that a card took meanwhile summons nothing: a summon never
        // replaces a card.
        if (slot >= 0 && slot < CardsCollection::PartySlots && party.At(slot) == nullptr) {
            const CardType token = ability == Ability::SoldierSummon ? CardType::SoldierToken : CardType::BombToken;
            // The token takes the level of the card that summons it.
            Combat::SummonToken(_context, token, Self().Level(), own, slot);
        }
        // Recorded even when nothing was summoned: a recorded -1 fails the range check on replay
        // and again summons nothing.
        _record.Set(ability, {slot});
    }

    void SummonEverywhere(CardType token) {
        const int own = Own();
        const int level = Self().Level();
        for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
            // The party is read again for each slot, so a slot filled by an earlier summon is left
            // alone, as is the one the played card stands in.
            if (_board.Side(own).Party.At(slot) == nullptr) {
                Combat::SummonToken(_context, token, level, own, slot);
            }
        }
    }

    void WindAway() {
        bool any = false;
        for (const CardId id : PartyCards(_board, _enemy)) {
            // The target side is the enemy's own, so the cards go back to their owner's hand,
            // unlike ControlPH1.
            Abilities::ReturnToHand(_context, id, _enemy);
            any = true;
        }
        if (Army& enemy = _board.Side(_enemy); any && enemy.View) {
            enemy.View->SortHand();
        }
    }

    // The record holds two values: the enemy slot the card leaves and the own slot it enters. {2,
    // 0} moves the card from enemy slot 2 to own slot 0.
    void TakeIntoParty(const Values* replay) {
        const int own = Own();
        const int taken = ChooseSlot(_context, _enemy, replay, {});
        if (taken < 0) {
            return;
        }
        CardsCollection& party = _board.Side(own).Party;
        const int slot = replay != nullptr ? RecordedAt(replay, 1) : party.GetRandomEmptySlot(_context.Random);
        // A replayed slot that a card took meanwhile takes nothing: a move never replaces a card.
        if (slot >= 0 && slot < CardsCollection::PartySlots && party.At(slot) == nullptr) {
            Abilities::ChangeParty(_context, _board.Side(_enemy).Party.At(taken)->Id, own, slot);
        }
        // Reached also when the own party had no room: the card stays where it is, but the wait
        // and the choice still count.
        Wait(Ability::ControlPP1);
        _record.Set(Ability::ControlPP1, {taken, slot});
    }

    // Takes up to two cards, one by one. A position refers to the hand as it is at that moment:
    // from A, B, C the record {0, 0} takes A and then B, which has moved up to 0.
    void TakeFromHand(const Values* replay) {
        const int own = Own();
        Army& enemy = _board.Side(_enemy);
        Values positions;
        // The count is tested before each draw, so a hand of one card gives up one and an empty
        // hand none.
        for (std::size_t k = 0; k < 2 && enemy.Hand.Count() > 0; ++k) {
            int position = replay != nullptr ? RecordedAt(replay, k) : _context.Random.Next(enemy.Hand.Count());
            // A replayed position that is missing or beyond the present hand is passed over, and
            // the other one is still tried.
            if (position < 0 || position >= enemy.Hand.Count()) {
                continue;
            }
            std::optional<Card> card = enemy.TakeFromHand(position);
            Army& ownArmy = _board.Side(own);
            Card& placed = ownArmy.AddToHand(std::move(*card));
            if (Self().View && placed.View) {
                placed.View->FixZone(ownArmy.IsPlayer);
            }
            RaiseZoneChanged(placed, CardZoneChangedEvent::Zone::Hand, ownArmy.IsPlayer, false);
            positions.PushBack(position);
        }
        // Nothing changed hands, so there is no sorting, no wait and no record.
        if (positions.Empty()) {
            return;
        }
        for (const int side : {own, _enemy}) {
            if (Army& army = _board.Side(side); army.View) {
                army.View->SortHand();
            }
        }
        Wait(Ability::ControlHH2);
        _record.Set(Ability::ControlHH2, positions);
    }

    // Spreads up to eight shots over the enemy's cards and hero. Positions index `targets`, with
    // the cards in slot order and the hero last: against three cards the hero is position 3. The
    // record keeps these positions in firing order.
    void Volley(const Values* replay) {
        std::vector<UnitRef> targets;
        for (const CardId id : PartyCards(_board, _enemy)) {
            targets.push_back({_enemy, id});
        }
        targets.push_back(UnitRef::Hero(_enemy));
        std::vector<int> hp;
        for (const UnitRef target : targets) {
            // Local counts, each lowered by one per planned shot. They, not the units on the
            // board, decide who can still be aimed at, so the plan does not depend on when the
            // shots land.
            hp.push_back(_board.Unit(target)->HP());
        }
        Values shots;
        if (replay != nullptr) {
            for (std::size_t k = 0; k < replay->Count(); ++k) {
                const int position = (*replay)[k];
                if (position < 0 || position >= static_cast<int>(targets.size())) {
                    continue;
                }
                const bool last = k + 1 == replay->Count();
                Combat::DelayedDeathShoot(_context, _card, targets[static_cast<std::size_t>(position)],
                                          VolleyStep * static_cast<float>(k), last ? targets : std::vector<UnitRef>{});
                shots.PushBack(position);
            }
        } else {
            for (int k = 0; k < VolleyShots; ++k) {
                const auto alive = std::count_if(hp.begin(), hp.end(), [](int value) { return value >= 1; });
                if (alive == 0) {
                    break;
                }
                // The last shot is the eighth, or the one that uses up the last point: cards and
                // hero with counts of 1 and 2 take three shots. It alone is given the target list;
                // the others get an empty one.
                const bool final = k == VolleyShots - 1 || (alive == 1 && *std::max_element(hp.begin(), hp.end()) == 1);
                int position = 0;
                // Draws again until a target with a point left comes up. The check for `alive`
                // above guarantees there is one, so the loop can end.
                do {
                    position = _context.Random.Next(static_cast<int>(targets.size()));
                } while (hp[static_cast<std::size_t>(position)] < 1);
                --hp[static_cast<std::size_t>(position)];
                shots.PushBack(position);
                Combat::DelayedDeathShoot(_context, _card, targets[static_cast<std::size_t>(position)],
                                          VolleyStep * static_cast<float>(k), final ? targets : std::vector<UnitRef>{});
            }
        }
        const float fired = static_cast<float>(shots.Count());
        // Eight shots wait 7 * 0.4 + 1.8 = 4.6 s, and a single shot 1.8 s. Counting in float lets
        // an empty volley come to 1.4 s.
        Wait((fired - 1.0f) * VolleyStep + VolleyTail);
        _record.Set(Ability::HitR8, shots);
    }

    // Works in three passes over the slots: detach the cards, exchange them, attach them.
    // Attaching waits until both parties are complete, so auras are started against the final
    // line-up and not a half-swapped one.
    void SwapParties() {
        const int own = Own();
        Army& mine = _board.Side(own);
        Army& theirs = _board.Side(_enemy);
        std::array<CardId, CardsCollection::PartySlots> mineIds{};
        std::array<CardId, CardsCollection::PartySlots> theirIds{};
        for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
            const Card* their = theirs.Party.At(slot);
            theirIds[static_cast<std::size_t>(slot)] = their != nullptr ? their->Id : NoCard;
            if (their != nullptr) {
                // The side given is the one the card opposes before the move. The last pass gives
                // the opposite side, the one it faces afterwards.
                Abilities::PrepareForExclude(_context, their->Id, own);
            }
            const Card* my = mine.Party.At(slot);
            mineIds[static_cast<std::size_t>(slot)] = my != nullptr ? my->Id : NoCard;
            if (my != nullptr) {
                Abilities::PrepareForExclude(_context, my->Id, _enemy);
            }
        }
        for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
            // Both cards are lifted out before either is put in, so each insertion finds its slot
            // empty. Cards keep their slot number.
            std::optional<Card> their = theirs.TakeFromParty(slot);
            std::optional<Card> my = mine.TakeFromParty(slot);
            if (my) {
                theirs.InsertIntoParty(slot, std::move(*my));
            }
            if (their) {
                mine.InsertIntoParty(slot, std::move(*their));
            }
        }
        for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
            if (const Card* card = theirs.Party.At(slot)) {
                Abilities::PostInclude(_context, card->Id, own, slot);
            }
            if (const Card* card = mine.Party.At(slot)) {
                Abilities::PostInclude(_context, card->Id, _enemy, slot);
            }
        }
    }

    BattleContext _context;
    Board& _board;
    // An id and not a pointer, since the card may be moved or destroyed while its own effects run.
    CardId _card;
    int _enemy;
    // Null for a fresh play; otherwise the choices to repeat.
    const AbilityRecord* _data;
    AbilityRecord _record;
    float _delay = MinPlayDelay;
};

}  // namespace

float Abilities::Delay(Ability ability) {
    // An id beyond the table gives 0 and does not read past its end.
    const auto index = static_cast<std::size_t>(ability);
    return index < Delays.size() ? Delays[index] : 0.0f;
}

AbilityRecord Abilities::OnCardPlay(BattleContext context, CardId card, int enemySide, const AbilityRecord* data,
                                    const std::function<void()>& callback) {
    // Handlers and auras are set up before the effects run, so they are in place when the effects
    // start changing the board.
    Triggers::ActivateTriggers(context, card, enemySide);
    Triggers::ActivateAuras(context, card, enemySide, false, NoCard);
    Triggers::ManageAuras(context, card, enemySide, true, false);
    float delay = 0.0f;
    AbilityRecord record = ActivateAbilities(context, card, enemySide, delay, data);
    // Found again because the effects may have removed the card. In that case, or without a view,
    // the callback runs at once, so the caller's turn goes on either way.
    Card* played = context.Board.Find(card);
    if (played != nullptr && played->View) {
        played->View->AfterPlay(delay, callback);
    } else if (callback) {
        callback();
    }
    return record;
}

AbilityRecord Abilities::ActivateAbilities(BattleContext context, CardId card, int enemySide, float& time,
                                           const AbilityRecord* data) {
    return Play(context, card, enemySide, data).Run(time);
}

void Abilities::ReturnToHand(BattleContext context, CardId id, int targetSide) {
    Board& board = context.Board;
    Card* card = board.Find(id);
    const auto place = board.Locate(id);
    // `place` is read only after the card was found. A card outside a party is left untouched.
    if (card == nullptr || place->Zone != CardsCollection::Type::Party) {
        return;
    }
    if (!card->OnDeath.Empty()) {
        // Run while the card still stands in its slot, before it is taken out below.
        Triggers::RunDeathHandlers(context, id, false);
    }
    std::optional<Card> taken = board.Side(place->Side).TakeFromParty(place->Index);
    // Emptied so that playing the card again does not register its handlers on top of the old
    // ones.
    taken->OnDeath.Clear();
    taken->OnEndOfTurn.Clear();
    Army& target = board.Side(targetSide);
    // The card was moved, so from here on work goes through this reference and not the earlier
    // `card` pointer.
    Card& returned = target.AddToHand(std::move(*taken));
    if (target.View) {
        target.View->SortHand();
    }
    returned.Reset();
    if (returned.View) {
        returned.View->FixZone(target.IsPlayer);
    }
    RaiseZoneChanged(returned, CardZoneChangedEvent::Zone::Hand, target.IsPlayer, false);
}

// `slot` is used as given; TakeIntoParty checks that it is in range and empty before calling.
void Abilities::ChangeParty(BattleContext context, CardId id, int targetSide, int slot) {
    Board& board = context.Board;
    const auto place = board.Locate(id);
    if (!place || place->Zone != CardsCollection::Type::Party) {
        return;
    }
    // Remembered because the side left behind becomes the card's opponent, which PostInclude
    // needs.
    const int former = place->Side;
    PrepareForExclude(context, id, targetSide);
    std::optional<Card> card = board.Side(former).TakeFromParty(place->Index);
    board.Side(targetSide).InsertIntoParty(slot, std::move(*card));
    PostInclude(context, id, former, slot);
}

void Abilities::PrepareForExclude(BattleContext context, CardId id, int enemySide) {
    Triggers::ManageAuras(context, id, enemySide, false, false);
    Triggers::RunDeathHandlers(context, id, false);
    // Looked up after the handlers have run. The chains are cleared because PostInclude registers
    // the handlers afresh.
    if (Card* card = context.Board.Find(id)) {
        card->OnDeath.Clear();
        card->OnEndOfTurn.Clear();
    }
}

void Abilities::PostInclude(BattleContext context, CardId id, int enemySide, int slot) {
    Triggers::ManageAuras(context, id, enemySide, true, false);
    Triggers::ActivateAuras(context, id, enemySide, false, NoCard);
    Triggers::ActivateTriggers(context, id, enemySide);
    Card* card = context.Board.Find(id);
    const int side = context.Board.SideOf(id);
    // The rules part is finished by now; a card without a view needs no movement and raises no
    // zone event here.
    if (card == nullptr || !card->View) {
        return;
    }
    Army& army = context.Board.Side(side);
    if (army.View) {
        army.View->MoveToSlot(*card, slot, 0.3f);
    }
    RaiseZoneChanged(*card, CardZoneChangedEvent::Zone::Party, army.IsPlayer, false);
}

}  // namespace Alpha

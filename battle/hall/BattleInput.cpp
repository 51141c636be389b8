/*
 * Turns the player's drags, drops and taps on battle cards into moves of the BattleModel. The Bind
 * methods give a card view the handlers of its zone, and OnCardZoneChanged binds it again when its
 * card changes zone. Dragging a hand card lifts it and reserves its cost until the drop plays it
 * or sends it back; dragging a party card stretches an aiming arrow, and the drop picks the
 * target. _activeCard and _aim carry the drag in progress from one event to the next and are
 * cleared by the drop.
 */
#include "battle/hall/BattleInput.hpp"

#include "battle/hall/ArmyHall.hpp"
#include "battle/hall/HomeInvasionLessons.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "battle/views/ArmyPartyView.hpp"
#include "battle/views/BattleHint.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/PowerBar.hpp"
#include "battle/views/battle_effects.hpp"
#include "core/LangLibrary.hpp"
#include "battle/views/action_steps.hpp"
#include "core/events/CardZoneChangedEvent.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/shell/ICardDialogs.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/effects/CardPointer.hpp"

#include <cmath>
#include <optional>

namespace Alpha {
namespace {

using platform::Vector3;

// The zone is a half size measured from the centre and its edge is outside: with zone.x of 50, an
// offset of 49 is in and 50 is out.
bool Within(Vector3 a, Vector3 b, platform::Vector2 zone) {
    return std::fabs(a.x - b.x) < zone.x && std::fabs(a.y - b.y) < zone.y;
}

// A card dropped anywhere in a slot's catch zone glides into the slot's frame, in front of
// the other cards, and shrinks back to its size with a bounce as it sits down.
void SettleInSlot(CardView& card, Vector3 slotAt) {
    constexpr float Glide = 0.15f;
    constexpr float Settle = 0.4f;
    // Depths relative to the slot: the card glides in at -15.1, steps back by 7 to -8.1 when it
    // arrives, and by 7 again to -1.1 after the bounce, so it ends just in front of the slot. The
    // whole move takes 0.15 + 0.4 = 0.55 seconds.
    constexpr float Front = -15.1f;
    constexpr float Back = 7.0f;
    platform::WeakHandle<CardView> settled(&card);
    const auto stepBack = [settled] {
        if (CardView* live = settled.Get()) {
            MoveLocal(*live, {0, 0, Back});
        }
    };
    card.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(slotAt + Vector3{0, 0, Front}, Glide)),
        CallStep(stepBack), std::make_unique<ActionEaseBounceOut>(std::make_unique<ActionScaleTo>(1.0f, Settle)),
        CallStep(stepBack)));
}

}  // namespace

void BattleInput::BindHandCard(CardView& view, bool player) {
    view.Units = &_hall;
    if (!player) {
        // The tap is cleared too, because it opens the card's dialog and would reveal what the
        // enemy holds.
        view.OnDrag = view.OnDrop = view.OnTap = {};
        return;
    }
    view.OnDrag = [this](CardView& c, Vector3 d, platform::Vector2 s) { OnCardDrag(c, d, s); };
    view.OnDrop = [this](CardView& c, Vector3 d, platform::Vector2 s) { OnCardPlayDrop(c, d, s); };
    view.OnTap = [this](CardView& c, Vector3 d, platform::Vector2 s) { OnCardViewTap(c, d, s); };
}

void BattleInput::BindPartyCard(CardView& view, bool player) {
    view.Units = &_hall;
    // Cards on the table are open to both players, so a tap shows either side's card; attacking by
    // drag is bound for the player's own cards.
    view.OnTap = [this](CardView& c, Vector3 d, platform::Vector2 s) { OnCardViewTap(c, d, s); };
    if (player) {
        view.OnDrag = [this](CardView& c, Vector3 d, platform::Vector2 s) { OnCardHitDrag(c, d, s); };
        view.OnDrop = [this](CardView& c, Vector3 d, platform::Vector2 s) { OnCardHitDrop(c, d, s); };
    } else {
        view.OnDrag = view.OnDrop = {};
    }
}

void BattleInput::BindAll() {
    for (CardView* view : _hall.PlayerHand()->Cards) {
        BindHandCard(*view, true);
    }
    for (CardView* view : _hall.EnemyHand()->Cards) {
        BindHandCard(*view, false);
    }
    for (CardView* view : _hall.PlayerParty()->Cards) {
        // A party list keeps a null for each empty slot, unlike the hand lists above, which are
        // bound without a test.
        if (view != nullptr) {
            BindPartyCard(*view, true);
        }
    }
    for (CardView* view : _hall.EnemyParty()->Cards) {
        if (view != nullptr) {
            BindPartyCard(*view, false);
        }
    }
}

// The model is tested first because State() also answers PlayerTurn without one; callers rely on
// this and use Model() unchecked afterwards.
bool BattleInput::PlayerMayAct() const {
    return _hall.Model() != nullptr && !_hall.AutoBattle() && _hall.State() == ArmyHall::BattleState::PlayerTurn;
}

// The index comes from the model's position, looked up by card id, not from the view's place on
// screen. It is -1 without a card or a model, or when the card is not in the player's hand.
int BattleInput::HandIndexOf(const CardView& card) const {
    BattleModel* model = _hall.Model();
    if (card.Card == nullptr || model == nullptr) {
        return -1;
    }
    const auto place = model->Position().Locate(card.Card->Id);
    return place && place->Side == PlayerSide && place->Zone == CardsCollection::Type::Hand ? place->Index : -1;
}

void BattleInput::OnCardDrag(CardView& card, Vector3 delta, platform::Vector2 screen) {
    (void)screen;
    // In the enemy's turn the AI may be copying the armies: the hand stays as it is.
    if (!PlayerMayAct() || _hall.Model()->Busy() || _hall.BattleEnded()) {
        return;
    }
    // The first event of a drag does the lifting; later events for the same card just move it.
    if (_activeCard != &card) {
        _activeCard = &card;
        _hall.Idle().SetIdle(false);
        // A card the player cannot play may still be dragged, but it reserves no power and the
        // drop sends it back to the hand.
        if (card.Available) {
            card.SetCostVisible(false);
            _hall.Power()->Reserve(card.Card->Data().Cost);
        } else {
            _hall.Power()->NotEnough();
        }
        // A card still gliding to its place in the fan is lifted where it stands: the glide
        // would pull it away from the finger, and out of the slot it is dropped in.
        card.StopAllActions();
        Vector3 at = card.transform().LocalPosition();
        at.z = -DRAG_Z_OFFSET;
        card.transform().SetLocalPosition(at);
        card.transform().SetLocalRotation(platform::Quaternion::Identity());
        card.transform().SetLocalScale({CARD_DRAG_SCALE, CARD_DRAG_SCALE, 1});
    }
    MoveLocal(card, delta);
}

void BattleInput::OnCardPlayDrop(CardView& card, Vector3 delta, platform::Vector2 screen) {
    (void)delta;
    (void)screen;
    // The turn is not tested here: a card released after the turn has passed must still go back to
    // the hand, and the test below leads it there.
    if (_activeCard != &card || _hall.AutoBattle()) {
        return;
    }
    _activeCard = nullptr;
    _hall.Idle().SetIdle(true);
    const int position = HandIndexOf(card);
    BattleModel* model = _hall.Model();
    if (card.Available && position >= 0 && _hall.State() == ArmyHall::BattleState::PlayerTurn) {
        const Vector3 at = card.transform().Position();
        for (int slot = 0; slot < ArmyPartyView::LENGTH; ++slot) {
            const Vector3 slotAt = _hall.PlayerParty()->transform().Position() + ArmyPartyView::SlotOffset(slot);
            // Occupied slots and slots out of reach are passed over, so the first free slot whose
            // catch zone holds the card is taken.
            if (_hall.PlayerParty()->Cards[static_cast<std::size_t>(slot)] != nullptr || !Within(at, slotAt, CardView::CATCH_ZONE)) {
                continue;
            }
            HomeInvasionLessons::OnCardPlayed();
            // The model has the last word. Dropping the third hand card on the first slot asks for
            // PlayerPlay(2, 0); a refusal ends the search and the card returns to the hand.
            if (model->PlayerPlay(position, slot)) {
                // From now on the view's drag means an attack, so the hand handlers must be
                // replaced.
                BindPartyCard(card, true);
                SettleInSlot(card, slotAt);
                card.PlaySFX(CardView::SFX::Play);
                // The bar is set from the model, which holds the power left after the play, rather
                // than worked out here.
                _hall.Power()->SetValue(model->Position().Side(PlayerSide).Power());
                _hall.RefreshTurn();
                return;
            }
            break;
        }
    }
    ReturnCardToTheHand(card);
}

// Undoes what the start of the drag did: size, cost label and power reservation. The card is
// removed before it is added so that the hand does not list it twice.
void BattleInput::ReturnCardToTheHand(CardView& card) {
    _hall.PlayerHand()->RemoveCard(card);
    _hall.PlayerHand()->AddCard(card, -1);
    card.transform().SetLocalScale({ArmyHandView::CARDS_SCALE, ArmyHandView::CARDS_SCALE, 1});
    card.SetCostVisible(true);
    _hall.Power()->Free();
}

void BattleInput::OnCardHitDrag(CardView& card, Vector3 delta, platform::Vector2 screen) {
    (void)screen;
    if (!PlayerMayAct() || card.Card == nullptr || !card.Card->AbleToAttack() || _hall.Model()->Busy()) {
        return;
    }
    _hall.Idle().SetIdle(false);
    // The arrow is made by the first drag event that passes the test above, and reused until the
    // drop destroys it.
    if (_aim == nullptr) {
        platform::SceneObject* pointer = SpawnAsset("Prefabs/CardPointer", card.transform().Position() + Vector3{0, 0, 0.5f});
        if (pointer == nullptr) {
            return;
        }
        pointer->SetParent(&card.Object(), true);
        _aim = pointer->GetComponent<CardPointer>();
        // A prefab lacking the pointer or its arrow is discarded at once, leaving _aim null, so
        // the next drag event tries again.
        if (_aim == nullptr || _aim->Arrow == nullptr) {
            platform::Destroy(pointer);
            _aim = nullptr;
            return;
        }
        _aimDrag = {};
    }
    // The attacking card stays where it is, so the steps are summed here to find the arrow's head.
    _aimDrag = _aimDrag + delta;
    const Vector3 head = card.transform().Position() + _aimDrag;
    _aim->Arrow->transform().SetPosition({head.x, head.y, _aim->Arrow->transform().Position().z});
    const Vector3 from = card.transform().Position();
    // Converts radians to degrees and turns the arrow so that 0 points up. With the head straight
    // above the card, atan2 gives -90 and the sum is 0; with it straight to the right, 180 + 90 =
    // 270, a quarter turn clockwise.
    const float angle = std::atan2(from.y - head.y, from.x - head.x) * 57.29578f + 90.0f;
    _aim->Arrow->transform().SetLocalRotation(platform::Quaternion::Euler({0, 0, angle}));
    _aim->UpdateCurve();
}

void BattleInput::OnCardHitDrop(CardView& card, Vector3 delta, platform::Vector2 screen) {
    (void)screen;
    // The arrow goes before any test, so it disappears even if the turn ended during the drag.
    if (_aim != nullptr) {
        platform::Destroy(&_aim->Object());
        _aim = nullptr;
    }
    if (!PlayerMayAct() || card.Card == nullptr || !card.Card->AbleToAttack()) {
        return;
    }
    _hall.Idle().SetIdle(true);
    BattleModel* model = _hall.Model();
    const Vector3 p = card.transform().Position() + delta;
    // The attacker is located again by id, because PlayerHit wants its current party index; a card
    // no longer in a party cannot attack.
    const auto slot = model->Position().Locate(card.Card->Id);
    if (!slot || slot->Zone != CardsCollection::Type::Party) {
        return;
    }
    std::optional<UnitRef> target;
    const Vector3 hero = _hall.EnemyHero()->transform().Position();
    const platform::Vector2 half = _hall.EnemyHero()->Size() * 0.5f;
    if (std::fabs(p.x - hero.x) < half.x && std::fabs(p.y - hero.y) < half.y) {
        // The home-invasion tutorial protects both heroes: such a drop starts nothing.
        if (model->Position().GetTargetsMask(EnemySide)[CardsCollection::PartySlots] || !_hall.HeroProtected()) {
            // An unprotected hero is passed on even when the target mask excludes it, so that
            // PlayerHit can answer with a hint instead of the drop being silently ignored.
            target = UnitRef::Hero(EnemySide);
        }
    } else {
        for (int i = 0; i < ArmyPartyView::LENGTH; ++i) {
            CardView* view = _hall.EnemyParty()->Cards[static_cast<std::size_t>(i)];
            // A target is caught by the distance from its view's centre to the release point;
            // empty slots are skipped and the first match wins.
            if (view != nullptr && view->Card != nullptr && Within(view->transform().Position(), p, CardView::CATCH_ZONE)) {
                target = UnitRef{EnemySide, view->Card->Id};
                break;
            }
        }
    }
    if (!target || (target->IsHero() && _hall.HeroProtected())) {
        return;
    }
    switch (model->PlayerHit(slot->Index, *target)) {
    case BattleModel::AttackCheck::TauntHint:
        ShowHint(LangLibrary::GetText("Battle.TauntHint"));
        for (CardView* view : _hall.EnemyParty()->Cards) {
            if (view != nullptr && view->IsActiveTaunt) {
                // A running action, such as an earlier shake, is stopped and the card set upright,
                // so the new shake does not start from a tilted pose.
                view->StopAllActions();
                view->transform().SetLocalRotation(platform::Quaternion::Identity());
                Animations::Shake(*view);
            }
        }
        break;
    case BattleModel::AttackCheck::StealthHint:
        ShowHint(LangLibrary::GetText("Battle.StealthHint"));
        break;
    case BattleModel::AttackCheck::Allowed:
    case BattleModel::AttackCheck::NotAllowed:
        break;
    }
}

void BattleInput::OnCardViewTap(CardView& card, Vector3 delta, platform::Vector2 screen) {
    (void)delta;
    (void)screen;
    // Unlike the drags, a tap also works in the enemy's turn; it is refused during auto-battle and
    // while the model is busy.
    if (_hall.AutoBattle() || (_hall.Model() != nullptr && _hall.Model()->Busy()) || card.Card == nullptr) {
        return;
    }
    if (ICardDialogs* dialogs = ICardDialogs::Installed()) {
        dialogs->Show(card.Card->GetType(), &card.Object(), 1);
    }
}

void BattleInput::ShowHint(const std::string& text) {
    // While the current popup accepts the new text, no second one is created, so repeated wrong
    // drops do not pile up hints.
    if (_popupHint != nullptr && _popupHint->Refresh(text)) {
        return;
    }
    platform::SceneObject& object = platform::SceneObject::Create("Hint");
    object.SetParent(&_hall.Object(), false);
    _popupHint = &object.AddComponent<BattleHint>();
    _popupHint->Load(text, _hall.Object().transform().Position() + HINT_OFFSET);
}

void BattleInput::OnCardZoneChanged(const CardZoneChangedEvent& e) {
    // Changes made while the army is still being built are ignored; these handlers belong to the
    // battle.
    if (e.Card == nullptr || !_hall.IsBattle()) {
        return;
    }
    auto* view = dynamic_cast<CardView*>(e.Card->View.Get());
    if (view == nullptr) {
        return;
    }
    // A card in a party shows its abilities and hides its cost, whoever owns it. Any other zone is
    // treated as a hand, where cost and abilities are shown for the player's cards and stay hidden
    // for the enemy's.
    if (e.TargetZone == CardZoneChangedEvent::Zone::Party) {
        view->SetCostVisible(false);
        view->SetAbilitiesVisible(true);
        BindPartyCard(*view, e.IsPlayer);
    } else {
        view->SetCostVisible(e.IsPlayer);
        view->SetAbilitiesVisible(e.IsPlayer);
        BindHandCard(*view, e.IsPlayer);
    }
}


}  // namespace Alpha

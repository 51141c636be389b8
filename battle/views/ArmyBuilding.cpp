/*
 * Lets the player fill the hand before a battle by dragging cards out of the picker, or has it
 * filled automatically. A drag from the picker moves a clone, owned by `_dragged` and shown by
 * `_activeCard`; a drop on the hand turns that clone into the army's card, and a hand card dropped
 * elsewhere is given back. Take keeps the faction's reputation in step with these moves. An attack
 * first runs the automatic fill, then hands over to the battle. Bind has to come first, as it
 * supplies the objects the handlers use.
 */
#include "battle/views/ArmyBuilding.hpp"

#include "battle/rules/Army.hpp"
#include "battle/rules/Card.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/CardPicker.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/CardViews.hpp"
#include "battle/views/action_steps.hpp"
#include "battle/views/army_budget.hpp"
#include "battle/views/battle_effects.hpp"
#include "core/cards/CardData.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "ui/controls/CarrouselMenu.hpp"
#include "screens/shell/ICardDialogs.hpp"
#include "ui/controls/KButton.hpp"

namespace Alpha {

namespace {

using platform::Vector3;

// Seconds between two cards of the fill.
constexpr float FillStep = 0.1f;
// The value the idle timer restarts from when idling begins or ends.
constexpr float IdleSeconds = 10.0f;
// The army rests this many turns after a battle.
constexpr int RestAfterBattle = 6;
// EnterBattle returns true for a draw below this, about one battle in ten.
constexpr double RainChance = 0.1;

void SetTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

std::shared_ptr<Action> Lift() {
    return std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(1.2f, 0.2f));
}

}  // namespace

// The arguments are kept as plain pointers and must outlive their use here; `attack` may be null.
// They are stored before the bind calls, which read them. Management mode gets neither the lesson
// nor drags out of the picker.
void ArmyBuilding::Bind(CardPicker& picker, ArmyHandView& hand, Army& player, KButton* attack, bool management) {
    _picker = &picker;
    _hand = &hand;
    _player = &player;
    _attack = attack;
    _management = management;
    BindPicker();
    BindHand();
    hand.OnAutoBuild = [this] { AutoBuild({}); };
    // Applies the present count again, so that the newly bound button gets the matching state.
    SetCardsTook(_cardsTook);
    if (!management) {
        _tutorial.Bind(picker, hand, attack);
        _tutorial.ShowCurrentTutorial();
    }
}

void ArmyBuilding::BindPicker() {
    // Turns a member function into a callback; the inner lambda copies `this` and the handler, so
    // it does not depend on this local helper.
    const auto bound = [this](void (ArmyBuilding::*handler)(CardView&, Vector3, platform::Vector2)) {
        return [this, handler](CardView& card, Vector3 delta, platform::Vector2 screen) {
            (this->*handler)(card, delta, screen);
        };
    };
    _picker->SetCardsTap(bound(&ArmyBuilding::OnCardUpgradeTap), false);
    if (!_management) {
        _picker->SetCardsDrag(bound(&ArmyBuilding::OnCardPickDrag), false);
        _picker->SetCardsDrop(bound(&ArmyBuilding::OnCardPickDrop), false);
        _picker->SetCardsDragFailed(bound(&ArmyBuilding::OnCardDragFailed), false);
    }
}

// Runs when the unlock dialog closes; a result other than Positive leaves the picker as it is.
void ArmyBuilding::OnCardsUpdated(DialogResult result) {
    if (result != DialogResult::Positive || _picker == nullptr) {
        return;
    }
    _picker->UpdateCards();
    // Binding follows the update, so the handlers are set on the cards the picker holds from then
    // on.
    BindPicker();
}

void ArmyBuilding::BindHand() {
    if (_hand == nullptr) {
        return;
    }
    // Covers the cards already in the hand; those added later are bound one by one on a drop or
    // during the fill.
    for (CardView* view : _hand->Cards) {
        BindHandCard(*view);
    }
}

void ArmyBuilding::BindHandCard(CardView& view) {
    view.OnDrag = [this](CardView& card, Vector3 delta, platform::Vector2 screen) { OnCardDrag(card, delta, screen); };
    view.OnDrop = [this](CardView& card, Vector3 delta, platform::Vector2 screen) {
        OnCardHandDrop(card, delta, screen);
    };
}

// The count and the attack button change together, so go through this method rather than writing
// `_cardsTook`. An empty selection disables the button.
void ArmyBuilding::SetCardsTook(int value) {
    _cardsTook = value;
    if (_attack == nullptr) {
        return;
    }
    // The lesson keeps the attack for its last step.
    if (value == 0 || !_tutorial.AttackAllowed()) {
        _attack->SetState(KButton::States::Disabled());
    } else if (_attack->State() != KButton::States::Normal()) {
        _attack->SetState(KButton::States::Normal());
    }
}

void ArmyBuilding::SetIdle(bool idle) {
    // Repeating the same state leaves the timer running; only a change restarts it.
    if (_idle != idle) {
        _idle = idle;
        _idleTimer = IdleSeconds;
    }
}

// Called for each movement of the drag: the first one makes the copy, and all of them move it by
// `delta`. The picker's own card stays in place.
void ArmyBuilding::OnCardPickDrag(CardView& card, Vector3 delta, platform::Vector2 screen) {
    (void)screen;
    // A slot without a card, a locked or unaffordable card, and a running fill start no drag.
    if (!card.Available || card.Card == nullptr || card.Card->Data().Locked() || _filling) {
        return;
    }
    if (_activeCard == nullptr) {
        SetIdle(false);
        // The clone is held in a member because its view is built on it and the drag lasts over
        // many calls.
        _dragged = card.Card->Clone();
        CardView& copy = CardViews::Create(*_dragged, false, true, 0, false, false);
        copy.transform().SetPosition(card.transform().Position() + Vector3{0, 0, -15});
        copy.RunAction(Lift());
        _activeCard = &copy;
    }
    platform::Transform& moved = _activeCard->transform();
    moved.SetPosition(moved.Position() + delta);
}

// Either the hand accepts the copy and the cost is paid, or the copy flies back and vanishes.
void ArmyBuilding::OnCardPickDrop(CardView& card, Vector3 delta, platform::Vector2 screen) {
    (void)screen;
    if (!card.Available || _activeCard == nullptr || !_dragged) {
        return;
    }
    SetIdle(true);
    CardView* active = _activeCard;
    // Cleared before the outcome is decided, so the next drag starts with a new copy.
    _activeCard = nullptr;
    if (_hand != nullptr && _player != nullptr && _hand->CanAddCard(*active)) {
        // Moving the card keeps its view link, so the dragged view goes on as the hand card's view
        // and needs only the hand handlers. The emptied clone is released after the move.
        Card& taken = _player->AddToHand(std::move(*_dragged));
        _dragged.reset();
        SetCardsTook(_cardsTook + 1);
        Take(taken, -1);
        BindHandCard(*active);
        _tutorial.OnCardTaken();
        return;
    }
    _dragged.reset();
    platform::SceneObject* object = &active->Object();
    // The copy moves back by the drop's offset while shrinking to its normal scale, and its object
    // is destroyed as the last step, when the animation is over.
    active->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionUnion>(
            std::make_unique<ActionPositionBy>(Vector3{-delta.x, -delta.y, -delta.z}, 0.2f),
            std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(1.0f, 0.2f))),
        CallStep([object] { platform::Destroy(object); })));
}

// Removes the copy at once, without the flight back, and clears both members so that nothing of
// this drag reaches the next one.
void ArmyBuilding::OnCardDragFailed(CardView& card, Vector3 delta, platform::Vector2 screen) {
    (void)card;
    (void)delta;
    (void)screen;
    SetIdle(true);
    if (_activeCard != nullptr) {
        platform::Destroy(&_activeCard->Object());
    }
    _activeCard = nullptr;
    _dragged.reset();
}

// Unlike a drag from the picker, this moves the hand card itself; its first movement raises,
// straightens and enlarges it.
void ArmyBuilding::OnCardDrag(CardView& card, Vector3 delta, platform::Vector2 screen) {
    (void)screen;
    if (_filling) {
        return;
    }
    if (_activeCard == nullptr) {
        SetIdle(false);
        _activeCard = &card;
        platform::Transform& own = card.transform();
        own.SetPosition(own.Position() + Vector3{0, 0, -15});
        card.RunAction(std::make_shared<ActionEaseExponentialOut>(
            std::make_unique<ActionUnion>(std::make_unique<ActionRotateTo>(Vector3{}, 0.2f),
                                          std::make_unique<ActionScaleTo>(1.2f, 0.2f))));
    }
    platform::Transform& moved = card.transform();
    moved.SetLocalPosition(moved.LocalPosition() + delta);
}

int ArmyBuilding::HandIndexOf(const CardView& view) const {
    for (int i = 0; i < _player->Hand.Count(); ++i) {
        // Compares views, not card types, because the hand may hold several equal cards. The
        // caller must have checked `_player`.
        if (const Card* card = _player->Hand.At(i); card != nullptr && card->View.Get() == &view) {
            return i;
        }
    }
    return -1;
}

// Dropped where the hand accepts it, the card is taken out and added again with no change of cost
// or count. Dropped elsewhere, it leaves the army and its cost is refunded.
void ArmyBuilding::OnCardHandDrop(CardView& card, Vector3 delta, platform::Vector2 screen) {
    (void)delta;
    (void)screen;
    if (_activeCard == nullptr || _player == nullptr || _hand == nullptr) {
        return;
    }
    SetIdle(true);
    _activeCard = nullptr;
    const int index = HandIndexOf(card);
    if (index < 0) {
        return;
    }
    if (_hand->CanAddCard(card)) {
        if (std::optional<Card> moved = _player->TakeFromHand(index)) {
            _player->AddToHand(std::move(*moved));
        }
        return;
    }
    SetCardsTook(_cardsTook - 1);
    if (std::optional<Card> returned = _player->TakeFromHand(index)) {
        // The returned card exists only inside this block, so its cost is read here, before the
        // view is destroyed.
        Take(*returned, +1);
    }
    platform::Destroy(&card.Object());
}

// A sign of -1 pays and +1 refunds: with 10 reputation, a card costing 3 leaves 7, and returning
// it restores 10. A faction outside the picker's range changes nothing.
void ArmyBuilding::Take(const Card& card, int sign) {
    const int faction = card.Data().Faction;
    if (_picker == nullptr || faction < 0 || faction >= CardPicker::FactionCount) {
        return;
    }
    _picker->Reputation[static_cast<std::size_t>(faction)] += sign * card.Data().Cost;
    // Only this faction's budget moved, so only its cards are checked again for being affordable.
    _picker->RecalculateCardsAvailability(faction);
    // The number on display belongs to the selected faction, which during a fill can differ from
    // the card's.
    const int shown = _picker->Factions != nullptr ? _picker->Factions->SelectedId() : 0;
    _picker->UpdateReputation(shown);
}

void ArmyBuilding::OnCardUpgradeTap(CardView& card, Vector3 delta, platform::Vector2 screen) {
    (void)delta;
    (void)screen;
    ICardDialogs* dialogs = ICardDialogs::Installed();
    if (dialogs == nullptr) {
        platform::Log::Error("ArmyBuilding: the card dialog is not built");
        return;
    }
    Dialog* dialog = nullptr;
    if (card.Card != nullptr) {
        dialog = dialogs->Show(card.Card->GetType(), &card.Object(), 0);
        if (dialog != nullptr && !_management) {
            // The lesson's next step is tied to the closing of this dialog, so it does not run
            // while the details are open.
            _tutorial.OnDetailOpened([dialog](std::function<void()> next) {
                dialog->OnCloseHandler.Add([next = std::move(next)](DialogResult) { next(); });
            });
        }
    } else if (const Faction* faction = SelectedFaction()) {
        // The new-card slot: a bought card is dealt over the army hall, and the picker takes
        // it in when that splash closes.
        dialog = dialogs->Unlock(*faction, &card.Object(), Object(), [this](DialogResult result) { OnCardsUpdated(result); });
    }
    if (dialog != nullptr && DialogsPool::Current() != nullptr) {
        DialogsPool::Current()->ShowDialog(*dialog);
    }
}

// Gives null without a picker, a home region or a valid selection; the tap on the new-card slot
// then opens nothing.
const Faction* ArmyBuilding::SelectedFaction() const {
    const Region* home = _picker != nullptr ? _picker->HomeRegion() : nullptr;
    const int selected = _picker != nullptr && _picker->Factions != nullptr ? _picker->Factions->SelectedId() : 0;
    if (home == nullptr || selected < 0 || selected >= CardPicker::FactionCount) {
        return nullptr;
    }
    return home->Factions[static_cast<std::size_t>(selected)].get();
}

// The locks are set before filling because FillFaction can finish within the call, when nothing
// can be drawn.
void ArmyBuilding::AutoBuild(std::function<void()> callback) {
    SetTouch(false);
    IsLocked = true;
    _filling = true;
    FillFaction(0, [this, callback = std::move(callback)] {
        // Unlocking comes before the callback: Attack locks the screen again inside it, and the
        // reverse order would undo that.
        SetTouch(true);
        IsLocked = false;
        _filling = false;
        if (callback) {
            callback();
        }
    });
}

// Adds at most one card per call, then schedules itself for the same faction; when nothing more
// can be drawn it goes on to the next one, and after the last it calls `next`.
void ArmyBuilding::FillFaction(int faction, std::function<void()> next) {
    const Region* home = _picker != nullptr ? _picker->HomeRegion() : nullptr;
    if (faction >= CardPicker::FactionCount || home == nullptr || _player == nullptr) {
        next();
        return;
    }
    const Faction& owner = *home->Factions[static_cast<std::size_t>(faction)];
    // Read again on each call, since Take has lowered it: with 7 left, a drawn card costing 3
    // leaves 4 for the next draw.
    const int left = _picker->Reputation[static_cast<std::size_t>(faction)];
    const CardData* drawn = CanPay(owner, left, 1) ? DrawFillCard(owner, left, Help::Random()) : nullptr;
    if (drawn == nullptr) {
        FillFaction(faction + 1, std::move(next));
        return;
    }
    Card& taken = _player->AddToHand(Card(drawn->Type, drawn->Level()));
    if (auto* view = dynamic_cast<CardView*>(taken.View.Get())) {
        BindHandCard(*view);
    }
    Take(taken, -1);
    SetCardsTook(_cardsTook + 1);
    PlayBattleSound("Audio/SFX/window_app");
    RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(FillStep),
                                               CallStep([this, faction, next = std::move(next)]() mutable {
                                                   FillFaction(faction, std::move(next));
                                               })));
}

// The lesson may hold the attack and release it later, so its callback keeps a weak handle and
// does nothing if this object has gone. It also has its own copy of `toBattle`, which leaves the
// original for the direct path.
void ArmyBuilding::StartBattle(std::function<void()> toBattle) {
    const platform::WeakHandle<ArmyBuilding> self(this);
    const bool held = _tutorial.HoldAttack([self, toBattle]() mutable {
        if (ArmyBuilding* building = self.Get()) {
            building->Attack(std::move(toBattle));
        }
    });
    if (!held) {
        Attack(std::move(toBattle));
    }
}

void ArmyBuilding::Attack(std::function<void()> toBattle) {
    // The rest of the work waits in the callback, because the fill is spread over delayed steps.
    AutoBuild([this, toBattle = std::move(toBattle)]() mutable {
        SetTouch(false);
        IsLocked = true;
        if (GameSession* session = GameSession::Current()) {
            session->BattlesCount += 1;
            // Taken after the fill, so the size includes the cards it added.
            session->LastArmySize = _player != nullptr ? _player->Hand.Count() : 0;
        }
        if (_attack != nullptr) {
            _attack->SetState(KButton::States::Disabled());
        }
        if (_picker != nullptr) {
            // With a picker, the battle callback is passed to its exit animation; without one it
            // is called directly, if set.
            _picker->AnimateOut(std::move(toBattle));
        } else if (toBattle) {
            toBattle();
        }
    });
}

bool ArmyBuilding::EnterBattle(GameSession& session, RandomGenerator& random) {
    // Sets the full rest again at each entry, whatever was left of the previous one.
    session.ArmyRest = RestAfterBattle;
    return random.NextDouble() < RainChance;
}

}  // namespace Alpha

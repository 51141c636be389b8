#pragma once

#include "battle/rules/Card.hpp"
#include "battle/views/ArmyBuildingTutorial.hpp"
#include "core/DialogResult.hpp"
#include "core/RandomGenerator.hpp"
#include "ui/controls/KGUI.hpp"

#include <functional>
#include <optional>

namespace Alpha {

class Army;
class ArmyHandView;
class CardPicker;
class CardView;
class Faction;
class GameSession;
class KButton;

// Army building in the army hall (the hall owns it while it builds an army): cards are
// dragged from the picker into the player's hand, each paid from its faction's budget;
// hand cards are re-sorted or given back; the fill takes what the budgets still allow,
// weighted by level; the attack starts the battle after a last fill. In army management
// the same picker only opens the card dialogs.
//
// Taking a card and giving it back restores its faction's budget and CardsTook exactly.
// Binding for army building starts the army-building lesson where the profile left it.
class ArmyBuilding final : public KGUI {
public:
    // What the hall lends: the picker, the player's hand view and army (its views linked),
    // and the attack button (may be null).
    void Bind(CardPicker& picker, ArmyHandView& hand, Army& player, KButton* attack, bool management);
    // Gives the cards now in the bound hand their drag and drop handlers: a reopened hall
    // refills the hand after binding, and binding again would queue its lessons twice.
    void BindHand();

    int CardsTook() const { return _cardsTook; }
    // The attack button is Disabled at 0 and Normal otherwise.
    void SetCardsTook(int value);
    bool Idle() const { return _idle; }
    CardView* ActiveCard() const { return _activeCard; }

    void OnCardPickDrag(CardView& card, platform::Vector3 delta, platform::Vector2 screen);
    void OnCardPickDrop(CardView& card, platform::Vector3 delta, platform::Vector2 screen);
    void OnCardDragFailed(CardView& card, platform::Vector3 delta, platform::Vector2 screen);
    void OnCardDrag(CardView& card, platform::Vector3 delta, platform::Vector2 screen);
    void OnCardHandDrop(CardView& card, platform::Vector3 delta, platform::Vector2 screen);
    // A card opens its detail dialog; the new-card slot its faction's unlock dialog.
    void OnCardUpgradeTap(CardView& card, platform::Vector3 delta, platform::Vector2 screen);

    // After a card-pack splash: with Positive the picker takes in new and levelled cards,
    // which get the picker's input again; any other result changes nothing.
    void OnCardsUpdated(DialogResult result);

    // Takes, faction by faction (jailed and warring ones skipped), a card drawn by level
    // among those the budget still pays for, 0.1 s apart, until none fits; touch is off
    // meanwhile. `callback` runs at the end.
    void AutoBuild(std::function<void()> callback);
    bool Filling() const { return _filling; }
    // The attack: the fill, then the first stage of the start (the session's battle count
    // and army size, the button disabled, the picker animating out); `toBattle` runs when
    // the picker has left. At the lesson's last step all this waits until its closing words
    // are read.
    void StartBattle(std::function<void()> toBattle);
    // The battle's own start (the hall's later stage): the army rests for 6 turns after
    // it; true when the battle gets rain (probability 0.1).
    static bool EnterBattle(GameSession& session, RandomGenerator& random);

private:
    // The attack's fill and first stage, once nothing holds it.
    void Attack(std::function<void()> toBattle);
    // The home faction whose cards the picker shows, or null.
    const Faction* SelectedFaction() const;
    void Take(const Card& card, int sign);
    void FillFaction(int faction, std::function<void()> next);
    void SetIdle(bool idle);
    int HandIndexOf(const CardView& view) const;
    void BindHandCard(CardView& view);
    void BindPicker();

    CardPicker* _picker = nullptr;
    ArmyHandView* _hand = nullptr;
    Army* _player = nullptr;
    KButton* _attack = nullptr;
    bool _management = false;
    int _cardsTook = 0;
    CardView* _activeCard = nullptr;
    // The copy being dragged out of the picker until the hand takes it.
    std::optional<Card> _dragged;
    bool _idle = true;
    float _idleTimer = 10.0f;
    bool _filling = false;
    ArmyBuildingTutorial _tutorial;
};

}  // namespace Alpha

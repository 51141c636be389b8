#pragma once

#include "platform/engine/Vector3.hpp"

#include <functional>
#include <memory>

namespace Alpha {

class ArmyHandView;
class CardPicker;
class KButton;

// The scripted lesson of army building, shown the first times an army is built and driven
// by the profile's WarTutorialStep (0 to 4; then WarTutorialEnabled is off). Each step unlocks only what
// it teaches and waits for the player to do it: open a card, drag a card into the hand,
// switch faction, drag a second card, attack. Army management never shows it. Nothing
// runs while the home-invasion tutorial does.
class ArmyBuildingTutorial {
public:
    // What the lesson locks, points at and unlocks; the attack button may be null.
    void Bind(CardPicker& picker, ArmyHandView& hand, KButton* attack);

    // False once over, during the home-invasion tutorial and before Bind.
    bool Running() const;
    // Whether the attack button may be pressed: always outside the lesson.
    bool AttackAllowed() const;
    // Locks the screen and shows the lesson of the current step.
    void ShowCurrentTutorial();

    // The hooks army building calls.
    // A picker card's detail dialog was opened; `onClose` receives the handler that moves
    // the lesson on when that dialog closes (set only at the step that waits for it).
    void OnDetailOpened(std::function<void(std::function<void()>)> onClose);
    void OnCardTaken();
    // The attack: at the last step the lesson ends with its closing words, and `attack`
    // runs once the player has read them. Answers whether it holds the attack so.
    bool HoldAttack(std::function<void()> attack);

private:
    static int Step();
    static void SetStep(int step);
    void LockAll();
    // Frees the drag out of the picker; the hand taps over the cards, then, once the step
    // is read, shows the drag into the hand `swipes` times (without end below 1).
    void QueueDragLesson(int num, platform::Vector3 tapAt, int swipes);
    void OnFactionSelected();

    CardPicker* _picker = nullptr;
    ArmyHandView* _hand = nullptr;
    KButton* _attack = nullptr;
    bool _factionsBound = false;
    // Step callbacks outlive the lesson when the hall closes; they hold this weakly.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Alpha

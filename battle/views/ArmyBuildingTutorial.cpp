/*
 * Plays the army-building lesson one profile step at a time. ShowCurrentTutorial locks the hall's
 * controls, frees those the current step teaches and queues that step's messages. A hook (card
 * dialog closed, card taken, faction selected) then checks that its own step is current, stores
 * the next one and shows the lesson again. The step lives in the real player's profile rather than
 * in this object, so a lesson bound later resumes there. Bind has to come first: without a picker
 * Running answers false and the hooks do nothing.
 */
#include "battle/views/ArmyBuildingTutorial.hpp"

#include "battle/views/ArmyHandView.hpp"
#include "battle/views/CardPicker.hpp"
#include "core/profile/Player.hpp"
#include "game/root/quest_button.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/CarrouselMenu.hpp"
#include "ui/controls/KButton.hpp"

namespace Alpha {

namespace {

using platform::Vector3;

// How many times the hand taps over the cards before it shows the drag.
constexpr int HintTaps = 3;

// Without a control the offset itself serves as the world position, so the hint still has a place
// to point at.
Vector3 WorldOf(const KGUI* control, Vector3 offset) {
    return control != nullptr ? control->transform().Position() + offset : offset;
}

}  // namespace

void ArmyBuildingTutorial::Bind(CardPicker& picker, ArmyHandView& hand, KButton* attack) {
    _picker = &picker;
    _hand = &hand;
    _attack = attack;
    // A newly bound picker may bring another carousel, so step 2 has to hook the selection event
    // again.
    _factionsBound = false;
}

int ArmyBuildingTutorial::Step() {
    return Player::RealPlayer().WarTutorialStep();
}

void ArmyBuildingTutorial::SetStep(int step) {
    Player::RealPlayer().SetWarTutorialStep(step);
}

bool ArmyBuildingTutorial::Running() const {
    const Player& player = Player::RealPlayer();
    return _picker != nullptr && player.WarTutorialEnabled() && !player.HomeInvasionTutorialEnabled();
}

bool ArmyBuildingTutorial::AttackAllowed() const {
    return !Running() || Step() >= 4;
}

void ArmyBuildingTutorial::LockAll() {
    if (_picker->Factions != nullptr) {
        _picker->Factions->UserInteractive = false;
    }
    if (_picker->CardsMenu != nullptr) {
        _picker->CardsMenu->UserInteractive = false;
    }
    _picker->PanOnCardsEnabled(false);
    if (_attack != nullptr) {
        _attack->SetState(KButton::States::Disabled());
    }
    if (CentralButton* central = CentralButton::Live()) {
        central->SetState(KButton::States::Disabled());
    }
    Help::QuestControlButtonVisible(false);
}

void ArmyBuildingTutorial::ShowCurrentTutorial() {
    if (!Running()) {
        return;
    }
    // Locking everything first lets each case free just what it teaches, whatever the step before
    // had unlocked.
    LockAll();
    TutorialControl& tutor = TutorialControl::Instance();
    const Vector3 aboveCards = WorldOf(_picker->CardsMenu, {0, 60, 0});
    switch (Step()) {
        case 0:
            for (const int num : {22, 32, 33, 62}) {
                tutor.AddStep(num);
            }
            tutor.AddStep(25, aboveCards, true, {});
            break;
        case 1:
            QueueDragLesson(24, aboveCards, 0);
            break;
        case 2:
            if (_picker->Factions != nullptr) {
                _picker->Factions->UserInteractive = true;
                // Step 2 can be shown more than once for one picker; the flag keeps the handler
                // from being added again. The handler tests the weak pointer before it touches
                // `this`, so a selection made after the lesson is destroyed does nothing.
                if (!_factionsBound) {
                    _factionsBound = true;
                    _picker->Factions->SelectedChanged.Add(
                        [life = std::weak_ptr<int>(_life), this](KGUI&, int) {
                            if (!life.expired()) {
                                OnFactionSelected();
                            }
                        });
                }
            }
            tutor.AddStep(26, WorldOf(_picker->Factions, {180, -40, 0}), {});
            break;
        case 3:
            QueueDragLesson(27, WorldOf(_picker->CardsMenu, {0, 40, 0}), 1);
            break;
        default:
            _picker->PanOnCardsEnabled(true);
            if (_picker->Factions != nullptr) {
                _picker->Factions->UserInteractive = true;
            }
            if (_picker->CardsMenu != nullptr) {
                _picker->CardsMenu->UserInteractive = true;
            }
            if (_attack != nullptr) {
                _attack->SetState(KButton::States::Normal());
            }
            tutor.AddStep(28);
            break;
    }
}

// The positions are computed now and captured by value, so the queued callbacks need neither the
// lesson nor its controls when they run. Step 1 passes 0 swipes and the drag repeats without end;
// step 3 passes 1.
void ArmyBuildingTutorial::QueueDragLesson(int num, Vector3 tapAt, int swipes) {
    _picker->PanOnCardsEnabled(true);
    const Vector3 belowCards = WorldOf(_picker->CardsMenu, {0, -40, 0});
    const Vector3 hand = WorldOf(_hand, {});
    TutorialControl::Instance().AddStep(
        num, [tapAt] { TutorialHand::ShowHand(tapAt, HintTaps, true); },
        [belowCards, hand, swipes] { TutorialHand::ShowHand(belowCards, hand, swipes, false); });
}

void ArmyBuildingTutorial::OnDetailOpened(std::function<void(std::function<void()>)> onClose) {
    if (!Running() || Step() != 0) {
        return;
    }
    TutorialHand::DestroyHand();
    onClose([life = std::weak_ptr<int>(_life), this] {
        // The step is stored even if the lesson is gone by now: SetStep is static and writes to
        // the profile. Showing the next step does need the object, hence the check after it.
        SetStep(1);
        if (!life.expired()) {
            ShowCurrentTutorial();
        }
    });
}

void ArmyBuildingTutorial::OnCardTaken() {
    if (!Running() || (Step() != 1 && Step() != 3)) {
        return;
    }
    TutorialHand::DestroyHand();
    // The first card moves the lesson from 1 to 2, the second from 3 to 4; cards taken at other
    // steps leave it alone.
    SetStep(Step() + 1);
    ShowCurrentTutorial();
}

void ArmyBuildingTutorial::OnFactionSelected() {
    // The handler stays on the carousel for the rest of the battle; it acts at step 2 only.
    if (!Running() || Step() != 2) {
        return;
    }
    TutorialHand::DestroyHand();
    SetStep(3);
    ShowCurrentTutorial();
}

bool ArmyBuildingTutorial::HoldAttack(std::function<void()> attack) {
    if (!Running() || Step() != 4) {
        return false;
    }
    // Switching the lesson off before the words are queued makes Running false, so an attack that
    // asks again from the callback is not held a second time.
    Player::RealPlayer().SetWarTutorialEnabled(false);
    TutorialControl::Instance().AddStep(29, std::move(attack));
    return true;
}

}  // namespace Alpha

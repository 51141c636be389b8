/*
 * Gives the auto-battle lesson by whichever of two routes comes first. Bind hangs a handler on the
 * menu's tab, and OnPlayerTurn steps in at six power and takes that handler off. Both clear the
 * profile flag before adding the tutorial step, so the lesson is not given twice.
 */
#include "battle/hall/AutoBattleLesson.hpp"

#include "battle/controls/ExitBattleControl.hpp"
#include "core/profile/Player.hpp"
#include "platform/engine/Transform.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "ui/controls/KSpriteButton.hpp"

namespace Alpha {
namespace {

// The button's next press takes the pointing hand away, and this handler with it.
void DestroyTutorialHand(KButton& button) {
    // The handler needs its own token to remove itself, but Add returns that token after the
    // handler is made; the shared slot is filled in afterwards.
    auto token = std::make_shared<Ostra::Event<KButton&>::Token>(0);
    *token = button.OnPressed.Add([token](KButton& pressed) {
        TutorialHand::DestroyHand();
        pressed.OnPressed.Remove(*token);
    });
}

}  // namespace

void AutoBattleLesson::Bind(ExitBattleControl& menu) {
    _menu = platform::WeakHandle<ExitBattleControl>(&menu);
    if (!Player::RealPlayer().AutobattleTutorialEnabled()) {
        return;
    }
    _tutor = std::make_shared<Token>(0);
    // The tab's own handler has opened the menu by the time this one runs: the lesson then
    // points into the open menu.
    *_tutor = menu.OpenButton->OnPressed.Add([weak = _menu, tutor = _tutor](KButton& tab) {
        Player::RealPlayer().SetAutobattleTutorialEnabled(false);
        tab.OnPressed.Remove(*tutor);
        TutorialControl::Instance().AddStep(
            Step,
            [weak] {
                if (ExitBattleControl* live = weak.Get()) {
                    // Each button gets its own handler, as any of the three may be pressed first.
                    DestroyTutorialHand(*live->AutobattleButton);
                    DestroyTutorialHand(*live->OpenButton);
                    DestroyTutorialHand(*live->ExitButton);
                }
            },
            [weak] {
                if (ExitBattleControl* live = weak.Get()) {
                    TutorialHand::ShowHand(live->AutobattleButton->transform().Position(), 0, true);
                }
            });
    });
}

void AutoBattleLesson::OnPlayerTurn(int maxPower) {
    ExitBattleControl* menu = _menu.Get();
    Player& player = Player::RealPlayer();
    // At a maximum power of 5 nothing happens; at 6 the lesson runs if the flag is still set.
    if (menu == nullptr || !player.AutobattleTutorialEnabled() || maxPower < UnaskedPower) {
        return;
    }
    player.SetAutobattleTutorialEnabled(false);
    if (_tutor) {
        // Left in place, this handler would teach the lesson again when the player follows the
        // hand to the tab.
        menu->OpenButton->OnPressed.Remove(*_tutor);
        _tutor.reset();
    }
    DestroyTutorialHand(*menu->OpenButton);
    TutorialControl::Instance().AddStep(Step, menu->OpenButton->transform().Position(), true, {});
}

}  // namespace Alpha

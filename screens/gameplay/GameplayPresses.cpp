/*
 * Answers presses on the gameplay root's own buttons, mostly by showing a dialog through the
 * shared pool. The consul press branches on the current session's state and the player's stock,
 * while the other presses go straight to their dialog. Much of the work happens later, in
 * callbacks run by a dialog or a closing screen. The root may be gone by then, so callbacks that
 * need it hold a weak handle and look it up again.
 */
#include "screens/gameplay/GameplayPresses.hpp"

#include "core/GameConst.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/SceneController.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/GameplayHud.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "screens/gameplay/avatar/Avatar.hpp"
#include "screens/gameplay/avatar/AvatarDialog.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/IMarketDialogs.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KGUI.hpp"

namespace Alpha {
namespace {

void ShowDialog(Dialog& dialog) {
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->ShowDialog(dialog);
    } else {
        platform::Log::Error("Gameplay: no dialog pool; the dialog is not shown");
    }
}

}  // namespace

void GameplayPresses::PressConsul() {
    GameSession* session = GameSession::Current();
    if (session == nullptr) {
        return;
    }
    Player& player = Player::RealPlayer();
    if (session->State == GameSession::States::Question) {
        // An empty stock leads to the sale and ends the press here, so a consul just bought is
        // spent only by a further press.
        if (player.Consul() < 1) {
            ShowDialog(Dialogs::BuyConsul([](DialogResult result) {
                if (result == DialogResult::Positive) {
                    // The player is fetched again when the dialog answers, so the pack is added to
                    // the stock held at that moment.
                    Player& buyer = Player::RealPlayer();
                    buyer.SetConsul(buyer.Consul() + GameConst::CONSULS_IN_PACK);
                }
            }));
            return;
        }
        platform::WeakHandle<Gameplay> self(&_root);
        ShowDialog(Dialogs::UseConsul([self](DialogResult result) {
            Gameplay* root = self.Get();
            if (root == nullptr || result != DialogResult::Positive) {
                return;
            }
            // Reached only on a positive answer with the root still alive; a refusal leaves touch,
            // the button and the counts as they were.
            if (SceneController* controller = SceneController::Instance()) {
                controller->SetTouchEnabled(false);
            }
            if (CounterButton* consul = root->Consul()) {
                consul->SetState(ButtonStates::Disabled());
            }
            Player& user = Player::RealPlayer();
            // With 3 in stock and 2 used, this leaves 2 in stock and 3 used.
            user.SetConsul(user.Consul() - 1);
            user.SetConsulUsed(user.ConsulUsed() + 1);
            AchievementProgress::IncreaseBy("Brain", 1);
        }));
        return;
    }
    if (CounterButton* consul = _root.Consul()) {
        consul->SetState(ButtonStates::Disabled());
    }
    platform::WeakHandle<Gameplay> self(&_root);
    const auto open = [self] {
        if (Gameplay* root = self.Get()) {
            root->_presses.OpenBrokersBoard();
        }
    };
    // An open screen receives the opening as its close callback and decides when it runs; with no
    // open screen the board opens at once.
    if (IGameState* screen = _root.RootControl()) {
        screen->Close(open);
    } else {
        open();
    }
}

void GameplayPresses::OpenBrokersBoard() {
    // The result tests true only when both Control and State are set, so an empty slot loads
    // nothing.
    if (RoutedScreen screen = _root.CreateScreen(Gameplay::Neighbours().BrokersBoard, "brokers board")) {
        screen.Control->Load();
    }
}

void GameplayPresses::PressAvatar() {
    platform::WeakHandle<Gameplay> self(&_root);
    ShowDialog(AvatarDialog::Show([self](DialogResult) {
        if (Gameplay* root = self.Get()) {
            if (Avatar* face = root->Hud().AvatarFace()) {
                // The dialog's result is ignored, so the face is refreshed after a refusal too.
                face->UpdateView(-1, -1, -1, -1);
            }
        }
    }));
}

void GameplayPresses::TapCoins() {
    IMarketDialogs* market = IMarketDialogs::Installed();
    if (market == nullptr) {
        platform::Log::Error("Gameplay: the market is not built yet");
        return;
    }
    // When the market gives no dialog, nothing is shown.
    if (Dialog* dialog = market->Create(BlackMarketTab::Tyrants)) {
        ShowDialog(*dialog);
    }
}

}  // namespace Alpha

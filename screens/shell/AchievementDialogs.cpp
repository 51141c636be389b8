/*
 * Turns a completed achievement into a queued dialog, logging and stopping when the cast to the
 * game's own type or the pool lookup fails.
 */
#include "screens/shell/AchievementDialogs.hpp"

#include "platform/io/Log.hpp"
#include "screens/shell/AchievementDialog.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "services/gamecenter/game/Achievement.hpp"

namespace Alpha {

void AchievementDialogs::ShowAchievement(Ostra::GameCenter::GcAchievement& achievement) {
    const auto* game = dynamic_cast<const Achievement*>(&achievement);
    if (game == nullptr) {
        platform::Log::Error("AchievementDialogs: " + achievement.Identifier + " is not one of the game's achievements");
        return;
    }
    DialogsPool* pool = DialogsPool::Current();
    // Checked before Show, which creates the dialog's scene object at once and would leave it with
    // no pool to take it.
    if (pool == nullptr) {
        platform::Log::Error("AchievementDialogs: there is no dialog pool to show " + game->Name());
        return;
    }
    pool->ShowDialog(AchievementDialog::Show(*game, {}));
}

}  // namespace Alpha

/*
 * Reports the finished game, optionally puts a new one in its place, then clears what is counted
 * per game. The analytics event and the leaderboard score come first, while the finished session
 * is still current.
 */
#include "core/profile/AchievementProgress.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/Scenario.hpp"
#include "screens/turn/result/end_game.hpp"
#include "screens/turn/result/ended_game.hpp"
#include "services/analytics/AnalyticsHelper.hpp"
#include "services/gamecenter/GameCenter.hpp"
#include "services/gamecenter/LeaderboardsCollection.hpp"
#include "services/gamecenter/game/Achievements.hpp"

#include <memory>

namespace Alpha::Help {

void ResetGame(bool startNew) {
    AnalyticsHelper::Instance().LogGameResultEvent();
    if (GameSession* session = GameSession::Current()) {
        // A count of -1 becomes 1 before it goes out as a score.
        if (session->Turns() == -1) {
            session->SetTurns(1);
        }
        Ostra::GameCenter::GameCenter::Leaderboards().SetScore(Leaderboards::Turns, session->Turns());
        // Before the game services have started (or where they never start) the score waits
        // in the collection for the next synchronisation.
        if (Ostra::GameCenter::GameCenter::Started()) {
            Ostra::GameCenter::GameCenter::Synchronize();
        }
        if (startNew) {
            // Read before SetCurrent replaces the session; `session` must not be used after that.
            // OnStart then gets the new session.
            const Scenario* scenario = session->Scenario();
            GameSession::SetCurrent(std::make_unique<GameSession>(scenario));
            if (scenario != nullptr && scenario->OnStart) {
                scenario->OnStart(*GameSession::Current());
            }
        }
    }
    // The three resets also run when there was no session.
    ForgetEndedGame();
    AchievementProgress::ResetSessionAchievements();
    AnalyticsHelper::Instance().ResetGameSessionCache();
}

}  // namespace Alpha::Help

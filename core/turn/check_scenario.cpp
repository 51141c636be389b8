/*
 * Decides whether the current scenario has ended and ties the ending to the close of its dialog.
 * CheckScenario only queues the dialog; the rewards and the end of the game follow in callbacks,
 * so whatever those callbacks refer to must live until then.
 */
#include "core/turn/check_scenario.hpp"

#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/Scenario.hpp"
#include "core/turn/ICardsSplash.hpp"
#include "core/turn/IGameEnd.hpp"
#include "core/turn/IGameplayRoot.hpp"
#include "core/turn/IRewardCardFlight.hpp"
#include "core/turn/ITurnDialogs.hpp"
#include "core/turn/TurnNeighbours.hpp"
#include "core/turn/current_session.hpp"

#include <memory>

namespace Alpha::Help {

namespace {

void DealWinRewards(const TurnNeighbours& neighbours, const Scenario& scenario) {
    ICardsSplash& splash = neighbours.Gameplay.CreateCardsSplash();
    IGameEnd& gameEnd = neighbours.GameEnd;
    const auto endGame = [&gameEnd] { gameEnd.EndGame(false); };
    Player& player = Player::RealPlayer();
    if (!player.IsScenarioCompleted(scenario.Id)) {
        // Recorded before the splash is shown, so a later win of this scenario takes the other
        // branch.
        player.SaveScenarioCompleded(scenario.Id, true);
        splash.Load(scenario.Reward);
        splash.Show(endGame);
        return;
    }
    Region& home = RequireCurrentSession().World().Home();
    // Held until the splash has its card: nothing else keeps the faction alive meanwhile.
    std::shared_ptr<Faction> faction = home.Factions[static_cast<std::size_t>(Random().Next(6))];
    // Bound before the call because the lambda's capture moves the pointer out of `faction`;
    // reading *faction among the same arguments could meet an emptied pointer.
    const Faction& flown = *faction;
    neighbours.RewardCard.FlyIn(flown, [&splash, faction = std::move(faction), endGame](CardView& view) {
        splash.Load(view, *faction);
        splash.Show(endGame);
    });
}

}  // namespace

bool CheckScenario(const TurnNeighbours& neighbours) {
    GameSession& session = RequireCurrentSession();
    const Scenario* scenario = session.Scenario();
    if (scenario == nullptr) {
        return false;
    }
    // An unset trigger is skipped. If both triggers hold, the win counts.
    if (scenario->WinTrigger && scenario->WinTrigger(session)) {
        // Copies the neighbours but keeps only a pointer to the scenario, which must stay valid
        // until the dialog closes.
        neighbours.Dialogs.CreateScenarioWin(
            [neighbours, scenario](DialogResult) { DealWinRewards(neighbours, *scenario); });
        return true;
    }
    if (scenario->LooseTrigger && scenario->LooseTrigger(session)) {
        IGameEnd& gameEnd = neighbours.GameEnd;
        neighbours.Dialogs.CreateScenarioDefeat([&gameEnd](DialogResult) { gameEnd.EndGame(false); });
        return true;
    }
    return false;
}

}  // namespace Alpha::Help

#pragma once

#include "screens/gameplay/IArmyHall.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "ui/controls/KGUI.hpp"

#include <string>
#include <vector>

namespace Alpha::test {

// Stands in for the card battle's hall ("Army") until it is built: it records every call
// it gets and, as the real hall does when it loads, becomes the open screen with the
// session's state Army. Opened for the home-invasion tutorial it offers one tappable
// control, "TutorialFight", that ends the fight as the tutorial does: the tutorial petition
// through its factory, or back to the map while there is none.
class StandInArmyHall final : public KGUI, public IGameState, public IArmyHall {
public:
    static constexpr const char* ObjectName = "Army";

    void LoadBattle(Region& target, bool forcedInvasion, Region* enemyRegion) override;
    void LoadManage() override;
    void LoadTutorialBattle() override;
    void OnCardsUpdated(DialogResult result) override;

    void SaveState(GameSession& session) override;
    void LoadState(GameSession& session) override;
    void Close(std::function<void()> callBack) override;

    // "LoadBattle <target id> <defence>", "LoadManage", "LoadTutorialBattle", "LoadState", "SaveState", "Close" and
    // "OnCardsUpdated <result>", in order.
    std::vector<std::string> Calls;

private:
    void BecomeOpenScreen();
    void EndTutorialFight();
};

}  // namespace Alpha::test

#pragma once

#include "core/DialogResult.hpp"
#include "core/session/GameSession.hpp"
#include "core/turn/ITurnDialogs.hpp"

#include <functional>
#include <string>

namespace Alpha {

class Building;
class Faction;
class KGUI;
class PopupDialog;
class Region;

// The game's standard message dialogs, each built from one row of a table (texts, picture,
// buttons with their prices, colours and sounds, extra rows, adjustments) by one recipe,
// with the caller's handler appended and the factory's own hook after it. None is shown:
// the caller hands the dialog to the pool. The buttons charge their prices themselves.
class Dialogs {
public:
    // The label shown without look-up.
    static constexpr const char* OK = "ok";

    // A hint row: an icon of the gameplay atlas beside a large text, on a light plate.
    static KGUI& CreateHint(const std::string& icon, const std::string& text);

    // Purchases, services and menus.
    static PopupDialog& NoMoney(int multiplier, DialogHandler callBack);
    static PopupDialog& NoMoneyTutor(int multiplier, DialogHandler callBack);
    static PopupDialog& Build(const Building& building, DialogHandler callBack);
    static PopupDialog& BuyMayor(DialogHandler callBack);
    static PopupDialog& BuySecurity(DialogHandler callBack);
    static PopupDialog& UseConsul(DialogHandler callBack);
    static PopupDialog& BuyConsul(DialogHandler callBack);
    static PopupDialog& LeaveRegion(DialogHandler callBack);
    static PopupDialog& FbLogout(DialogHandler callBack);
    static PopupDialog& ScenaliosLocked(DialogHandler callBack);
    static PopupDialog& RateIt(DialogHandler callBack);
    static PopupDialog& ExitGame(DialogHandler callBack);
    static PopupDialog& StartGame(GameSession::Type game, DialogHandler callBack);
    static PopupDialog& ResetGame(DialogHandler callBack);

    // Events and wars. `who` -1 picks a random form of the faction's group name.
    static PopupDialog& Sabotage(const Faction& faction, DialogHandler callBack, int who);
    static PopupDialog& Assasination(const Faction& faction, DialogHandler callBack, bool home, int who);
    static PopupDialog& AssasinationFatal(const Faction& faction, DialogHandler callBack, int who);
    // Also starts loading the friends' score table the result screen shows next.
    static PopupDialog& Revolution(RevolutionReason reason, DialogHandler callBack);
    static PopupDialog& PopularPassion(const Faction& faction, DialogHandler callBack, int who);
    static PopupDialog& StartWar(const Faction& faction, DialogHandler callBack);
    static PopupDialog& WarDefeat(const Faction& faction, const Region& region, DialogHandler callBack);
    static PopupDialog& WarVictory(const Faction& faction, DialogHandler callBack);
    static PopupDialog& Cataclysm(DialogHandler callBack);
    static PopupDialog& Plague(DialogHandler callBack);

    // The revolution text's suffix for the reason; empty for a value outside the enum.
    static std::string RevolutionSuffix(RevolutionReason reason);

    // Where the tutorial's numbered steps are added (the free money dialog adds step 67 when
    // it opens). The tutorial presenter installs it; empty, the step is skipped.
    static void SetTutorialSteps(std::function<void(int step)> addStep);
};

}  // namespace Alpha

#pragma once

#include <functional>

namespace Alpha {

// What the central button asks of the gameplay root that owns it: the screens it opens and
// the panels it restores live above the HUD, so the root implements this and hands itself
// to the button.
class ICentralButtonHost {
public:
    virtual ~ICentralButtonHost() = default;

    // Closes the open screen and opens the world map; endTurn makes the map end the turn.
    virtual void ExitToMap(bool endTurn, int lastAudienceRegion) = 0;
    // Closes the open screen, opens the army hall's management in its place, then calls
    // onOpened (not called when no army hall can be made).
    virtual void OpenArmyManagement(std::function<void()> onOpened) = 0;
    // Whether the brokers board may open now; the consul button offers it on the army type.
    virtual bool IsBrokersBoardAbleToOpen() const = 0;
    // Shows the top and bottom panels.
    virtual void ShowPanels() = 0;
};

}  // namespace Alpha

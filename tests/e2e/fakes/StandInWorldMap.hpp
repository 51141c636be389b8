#pragma once

#include "core/turn/IMapView.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "ui/controls/KGUI.hpp"

namespace Alpha {
class MapController;
class World;
}  // namespace Alpha

namespace Alpha::test {

// Stands in for the world map screen until it is built: the default map asset coloured by
// the world's states, with the pins of the owned regions tappable. It honours the map's
// load contract: the session's state becomes Map, it becomes the open screen, the central
// button shows as Army restoring the panels, and with `endTurn` the turn ends through the
// gameplay root's rules. A pin's tap makes its region the active one, closes the map and
// opens the audience screen through its factory.
class StandInWorldMap final : public KGUI, public IGameState, public IMapView {
public:
    static constexpr const char* ObjectName = "TheMap";

    void Load(World& world, bool endTurn, int lastAudienceRegion, bool animateIn);

    void SaveState(GameSession& session) override;
    void LoadState(GameSession& session) override;
    void Close(std::function<void()> callBack) override;
    void UpdateGameplayData() override;

    MapController* Map() const { return _map; }
    // How many times the turn was ended through it.
    int EndedTurns = 0;

private:
    void BindPins(World& world);
    void OpenAudience(int regionIndex);

    MapController* _map = nullptr;
};

}  // namespace Alpha::test

#pragma once

#include "battle/views/RivalPortraits.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "map/MapController.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "map/dialogs/MapRegionInfo.hpp"
#include "map/map_asset.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace Alpha::test {

// A session in its sixth turn on the default map: home (Tyrania) and the regions chosen owned,
// the rest foreign; every owned region carries its pin. Home has security bought, a healthy
// income and built-up counters; the second owned region a mayor and a loss; factions with
// fresh changes to show. The player has had the lessons of the faction rows.
class MapDialogsFixture : public Testing::ScreenFixture {
protected:
    explicit MapDialogsFixture(Testing::ScreenShape shape = Testing::PhoneShape) : ScreenFixture(shape) {
        RegisterMapAssets(engine.Resources());
        IRivalPortraits::Install(&_portraits);
        GameSession::SetCurrent(std::make_unique<GameSession>());
        Session().SetTurns(6);
        // Six turns in, the faction rows' lessons have been given.
        Player::RealPlayer().SetRedCrossesTutorialEnabled(false);
        Player::RealPlayer().SetGreenCrossesTutorialEnabled(false);
    }
    ~MapDialogsFixture() override {
        GameSession::SetCurrent(nullptr);
        IRivalPortraits::Install(nullptr);
    }

    static GameSession& Session() { return *GameSession::Current(); }
    static Region& RegionAt(int i) { return Session().World().Regions[static_cast<std::size_t>(i)]; }

    void PrepareWorld(std::initializer_list<int> owned) {
        for (Region& region : Session().World().Regions) {
            region.State = Region::States::Available;
            region.Events.clear();
            region.Missile.reset();
        }
        for (int i : owned) {
            RegionAt(i).State = Region::States::Owned;
        }
        Session().SecurityBought = true;
        Region& home = RegionAt(0);
        home.LastIncome = 2500;
        home.Bank->SetLevel(3);
        home.AgitpropTower->SetLevel(2);
        home.OilDerrick->SetLevel(1);
        home.Jail->SetLevel(2);
        const int reputations[] = {12, 7, 4, 9, 2, 15};
        const int changes[] = {2, -1, 0, 3, -2, 1};
        for (std::size_t f = 0; f < home.Factions.size(); ++f) {
            home.Factions[f]->SetReputation(reputations[f]);
            home.Factions[f]->ReputationChanges = changes[f];
        }
        Region& second = RegionAt(1);
        second.MayorLeft = 4;
        second.LastIncome = -300;
    }

    MapController& OpenMap() {
        platform::SceneObject& object =
            engine.Resources().Load<platform::SceneAsset>(DefaultMapAsset)->Instantiate();
        map = object.GetComponent<MapController>();
        for (int i = 0; i < map->PairedRegions(); ++i) {
            map->PrepareRegion(*map->RegionAt(i), RegionAt(i));
        }
        map->UpdateGameplayData();
        Frames(60);
        return *map;
    }

    // Opened through the pool as the map does; answers are recorded in `answers`.
    MapRegionInfo& ShowInfo(int regionIndex) {
        MapRegionInfo& dialog = platform::SceneObject::Create(MapRegionInfo::ObjectName).AddComponent<MapRegionInfo>();
        dialog.Load(*map, RegionAt(regionIndex));
        const platform::WeakHandle<MapRegionInfo> info(&dialog);
        dialog.OnCloseHandler.Add([this, info](DialogResult result) {
            answers.push_back(result);
            shownAtAnswer = info.Get() != nullptr ? info->Region : nullptr;
        });
        DialogsPool::Current()->ShowDialog(dialog);
        Seconds(0.8f);
        return dialog;
    }

    MapPin& MapPinOf(int regionIndex) const { return *map->RegionAt(regionIndex)->PinObject.Get(); }

    MapController* map = nullptr;
    std::vector<DialogResult> answers;
    Region* shownAtAnswer = nullptr;

private:
    RivalPortraits _portraits;
};

}  // namespace Alpha::test

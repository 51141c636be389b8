#pragma once

#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/world/World.hpp"
#include "map/MapController.hpp"
#include "map/MapRegion.hpp"
#include "map/map_asset.hpp"
#include "map/screen/WorldMap.hpp"
#include "map/screen/WorldMapLoader.hpp"
#include "platform/engine/Random.hpp"
#include "tests/screens/gameplay/root/GameplayRootFixture.hpp"

#include <memory>
#include <string>

namespace Testing {

// The gameplay root over a current campaign whose map slot makes the real world map on the
// default map asset (its other screens recorded stand-ins), for a profile past the
// tutorials unless a case says otherwise.
class WorldMapFixture : public GameplayRootFixture {
protected:
    explicit WorldMapFixture(ScreenShape shape = DesignShape) : GameplayRootFixture(shape) {
        Alpha::RegisterMapAssets(engine.Resources());
        Alpha::World::SetMapLoader(&_loader);
        Alpha::Player::RealPlayer().SkipTutorial();
        // The clouds, birds and popups draw from both generators.
        Alpha::Help::SetRandom(std::make_unique<Alpha::RandomGenerator>(11));
        platform::Random::InitState(11);
    }
    ~WorldMapFixture() override {
        Alpha::World::SetMapLoader(nullptr);
        Alpha::Help::SetRandom(nullptr);
    }

    Alpha::GameplayNeighbours Slots() override {
        Alpha::GameplayNeighbours slots = GameplayRootFixture::Slots();
        slots.Map = &Alpha::WorldMap::Create;
        return slots;
    }

    // The root started with its map open and faded in.
    Alpha::WorldMap& OpenMap() {
        Alpha::Gameplay::SetNeighbours(Slots());
        StartRoot();
        Seconds(1.0f);
        Alpha::WorldMap* map = Map();
        if (map == nullptr) {
            throw std::runtime_error("the world map did not open");
        }
        return *map;
    }

    Alpha::WorldMap* Map() const {
        platform::SceneObject* object = Find("SceneRoot/TheMap");
        return object != nullptr ? object->GetComponent<Alpha::WorldMap>() : nullptr;
    }

    Alpha::Region& WorldRegion(int index) { return Session().World().Regions[static_cast<std::size_t>(index)]; }

    // A region's tap, as the map's own handler takes it.
    void Select(Alpha::WorldMap& map, int index) {
        map.OnRegionSelected(*map.Controller()->RegionAt(index), WorldRegion(index));
        Frames(2);
    }

    void Answer(Alpha::DialogResult result) {
        Alpha::Dialog* dialog = OpenDialog();
        if (dialog == nullptr) {
            throw std::runtime_error("no dialog to answer");
        }
        dialog->InvokeClosing(result);
        Seconds(1.0f);
    }

    int FirstWithState(Alpha::Region::States state) {
        const auto& regions = Session().World().Regions;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            if (regions[i].State == state) {
                return static_cast<int>(i);
            }
        }
        throw std::runtime_error("no region in that state");
    }

private:
    Alpha::WorldMapLoader _loader;
};

}  // namespace Testing

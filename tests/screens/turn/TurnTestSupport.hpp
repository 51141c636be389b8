#pragma once

#include "core/buildings/Building.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <memory>
#include <string_view>

namespace Alpha::test {

// A running default game with money for a few upgrades, over the screen fixture.
class TurnFixture : public Testing::ScreenFixture {
protected:
    explicit TurnFixture(Testing::ScreenShape shape = Testing::DesignShape) : ScreenFixture(shape) {
        GameSession::SetCurrent(std::make_unique<GameSession>());
        GameSession::Current()->SetMoney(10000000);
    }
    ~TurnFixture() override { GameSession::SetCurrent(nullptr); }

    static Region& Home() { return GameSession::Current()->World().Home(); }
    // A region other than the home one.
    static Region& Outer() {
        for (Region& region : GameSession::Current()->World().Regions) {
            if (region.Id != Home().Id) {
                return region;
            }
        }
        return Home();
    }
    static Building& Of(Region& region, std::string_view key) {
        if (key == Building::BANK) {
            return *region.Bank;
        }
        if (key == Building::AGITPROP_TOWER) {
            return *region.AgitpropTower;
        }
        if (key == Building::OIL_DERRICKS) {
            return *region.OilDerrick;
        }
        return *region.Jail;
    }
};

}  // namespace Alpha::test

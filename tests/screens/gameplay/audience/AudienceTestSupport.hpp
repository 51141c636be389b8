#pragma once

#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "screens/gameplay/audience/AudienceFactions.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <memory>

namespace Alpha::test {

// A running default game whose home region is the active one, over the screen fixture.
class AudienceFixture : public Testing::ScreenFixture {
protected:
    explicit AudienceFixture(Testing::ScreenShape shape = Testing::DesignShape) : ScreenFixture(shape) {
        GameSession::SetCurrent(std::make_unique<GameSession>());
        GameSession::Current()->ActiveRegion = &Home();
    }
    ~AudienceFixture() override { GameSession::SetCurrent(nullptr); }

    // The audience screen of the active region, loaded and shown.
    AudienceFactions& Open() {
        platform::SceneObject& object = platform::SceneObject::Create(AudienceFactions::ObjectName);
        object.transform().SetPosition({320, 568, -0.5f});
        AudienceFactions& screen = object.AddComponent<AudienceFactions>();
        screen.Load();
        Seconds(1.0f);
        return screen;
    }

    static Region& Home() { return GameSession::Current()->World().Home(); }
    // Faction number: Police 0, Military 1, People 2, Riches 3, RightDefenders 4, Mafia 5.
    static Faction& FactionOf(int id) { return *Home().Factions[static_cast<std::size_t>(id)]; }
};

}  // namespace Alpha::test

#pragma once

#include <optional>

namespace Alpha {

class GameSession;
class World;

// The army hall's saved values, read back and checked before anything is rebuilt: a
// saved game comes from outside, and one bad value must drop the battle, not the game.
struct SavedHall {
    enum class Mode { Finished, Management, Building, Battle };

    Mode Form = Mode::Management;
    // Indexes into World.Regions, checked against the world.
    int Region = -1;
    int EnemyRegion = -1;
    bool ForcedInvasion = false;
    bool BattleResult = false;
    // A finished battle whose world effects have been applied already.
    bool EffectsApplied = false;
    int Faction = 0;
    int Card = 0;
    bool IsRest = false;
    int CardsTook = 0;
    bool IsRaining = false;

    // None (logged) when a key the form needs is missing, holds another kind, or names a
    // region the world does not have. The armies' own values are checked by their loader.
    static std::optional<SavedHall> Read(const GameSession& session, const World& world);
};

}  // namespace Alpha

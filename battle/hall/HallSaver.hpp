#pragma once

namespace Alpha {

class ArmyHall;
class GameSession;
struct SavedHall;

// The army hall's mode written into a save and rebuilt from one: management, army building
// with its hand, the battle with its model, or a finished battle's result. What comes back
// is read through SavedHall first, so a bad save drops the battle and opens the map.
class HallSaver {
public:
    explicit HallSaver(ArmyHall& hall) : _hall(hall) {}

    void Save(GameSession& session) const;
    // A save that does not read back is logged and dropped: the map opens instead.
    void Load(GameSession& session);

private:
    void Restore(const SavedHall& saved, GameSession& session);
    void DropSavedBattle();

    ArmyHall& _hall;
};

}  // namespace Alpha

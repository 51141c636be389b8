#pragma once

#include <vector>

namespace Alpha {

class Missile;
class World;

// What the world model needs of the game in progress: its turn, its world, its queue of
// missiles that hit, and its invasion record. The game session implements it and installs
// itself as current; tests install a fake.
class IWorldSession {
public:
    virtual ~IWorldSession() = default;

    // The session's turn count; a count not given yet reads as 1.
    virtual int CurrentTurn() = 0;
    virtual World& CurrentWorld() = 0;
    // Missiles that hit since the map last showed them, in the order they hit.
    virtual std::vector<Missile>& HitMissileList() = 0;
    // The most regions owned at once in this game.
    virtual int BestInvasionCount() const = 0;
    virtual void SetBestInvasionCount(int value) = 0;

    // Null while no game is in progress.
    static IWorldSession* Current();
    static void SetCurrent(IWorldSession* session);
    // The current session; raises the null-reference error when there is none, since every
    // rule that asks for it acts on the game in progress.
    static IWorldSession& Require();
};

}  // namespace Alpha

#pragma once

#include "core/RandomGenerator.hpp"
#include "core/turn/TurnRules.hpp"
#include "tests/core/turn/FakeTurnNeighbours.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Alpha {
class Faction;
class GameSession;
struct Question;
}  // namespace Alpha

namespace Alpha::Testing {

// Plays the current campaign session turn by turn without a screen, the way a sensible
// player would: defends against missiles and attacks neighbours (standing in for the card
// battles with Invade and Lost), answers the popular passions, builds, hires mayors and
// security, grants one audience a turn and answers a petition of the catalogue as the
// petition screen books it, then ends the turn and answers the dialogs that queue. Its own
// decisions draw from a generator of its own, so the rules' draws from the shared one stay
// the rules' alone.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(std::uint64_t seed);

    // One turn, from the battles to the dialogs after the end of turn.
    void PlayTurn();
    // The game ended: a revolution in the campaign.
    bool GameEnded() const { return _fake.GameEnded; }
    bool WorldDominated() const;

    int Petitions = 0;
    int Jailings = 0;
    int Invasions = 0;
    int RegionsLost = 0;

private:
    void FightHitMissiles();
    void MaybeAttack();
    void AnswerPassions();
    void Manage();
    int HoldAudience();
    const Question* DrawPetition(const Faction& faction);
    // Answers every queued dialog, including those the answers queue.
    void Settle();
    DialogResult Answer(const QueuedDialog& dialog);
    bool PayStars(int stars);

    static GameSession& Session();

    RandomGenerator _decisions;
    FakeTurnNeighbours _fake;
    TurnRules _rules{_fake.Neighbours()};
};

// What the world model promises after every turn; empty when all holds.
std::vector<std::string> CheckWorldInvariants(GameSession& session);

}  // namespace Alpha::Testing

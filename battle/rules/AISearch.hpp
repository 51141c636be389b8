#pragma once

#include "battle/rules/Board.hpp"
#include "battle/rules/Node.hpp"
#include "core/random.hpp"
#include "platform/worker/Worker.hpp"

#include <cstdint>
#include <optional>

namespace Alpha {

// One AI search off the main thread, polled once a frame by its owner. Start copies both
// armies (the plain AI copies) and the values the search reads besides them (the tutorial
// flag; card levels travel inside the cards), and seeds the search's own generator from the
// shared one, all on the main thread: the worker touches nothing else, so one seed and one
// position give one action whatever the thread timing.
class AISearch {
public:
    // What the worker gets: the waiting army, the mover, the flag and the seed.
    struct Input {
        Army Waiting;
        Army Mover;
        bool HeroProtected = false;
        std::uint64_t Seed = 0;
    };

    // The search of the action of `moverSide` on `board`, on the worker. Raises
    // InvalidOperationError while a search still runs.
    void Start(const Board& board, int moverSide, RandomGenerator& shared);
    bool IsRunning() const { return _worker.IsRunning(); }
    // The action, once, when the search has finished.
    std::optional<CCG::Node::Action> Poll() { return _worker.Poll(); }
    // Waits for a running search and drops its result (the battle ended meanwhile).
    void Cancel() { _worker.Cancel(); }

    static Input Snapshot(const Board& board, int moverSide, RandomGenerator& shared);
    // The search itself, on whatever thread calls it.
    static CCG::Node::Action Run(const Input& input);

private:
    platform::Worker<CCG::Node::Action> _worker;
};

}  // namespace Alpha

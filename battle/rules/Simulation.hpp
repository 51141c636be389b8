#pragma once

#include "battle/rules/Node.hpp"
#include "core/random.hpp"

#include <array>
#include <cstdint>

namespace Alpha::CCG {

// The AI's move search: every action of the mover and, after each, every second action, on
// copies of both armies; the answer is the action leading to the best reachable weight, or
// the end of the turn when every action loses more than 4. No reply of the other side and
// no look past the end of the turn. The random choices of plays inside the search draw from
// the generator given (the search's own), so one seed and one position give one answer.
class Simulation {
public:
    static constexpr int TREE_DEPTH = 1;
    // The answer is the end of the turn when the best reachable weight falls below the
    // current one by more than this.
    static constexpr Weight EndTurnThreshold = -4;

    // What one search did, for the benchmark.
    struct Stats {
        std::int64_t Nodes = 0;
        std::int64_t CardCopies = 0;
    };

    explicit Simulation(RandomGenerator& random) : _random(random) {}

    // `player` is the waiting army and `enemy` the mover; neither is changed.
    Node::Action Execute(const Army& player, const Army& enemy, bool heroProtected);
    // Builds the root and expands it; the search's tree, for inspection.
    std::unique_ptr<Node> Search(const Army& player, const Army& enemy, bool heroProtected);

    // The expansion of a node: lethal hero hits, or under danger hits on cards only, or
    // every hit and every affordable play; children expanded while above TREE_DEPTH.
    void Step(Node& node);
    void HitHero(Node& node);
    void HitUnits(Node& node, const std::array<bool, CardsCollection::PartySlots + 1>& mask);

    const Stats& GetStats() const { return _stats; }

private:
    Node& Child(Node& node);
    void Plays(Node& node);

    RandomGenerator& _random;
    Stats _stats;
};

}  // namespace Alpha::CCG

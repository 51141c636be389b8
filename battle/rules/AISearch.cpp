/*
 * Copies the position on the calling thread, then searches those copies on a worker with a
 * generator built from the copied seed.
 */
#include "battle/rules/AISearch.hpp"

#include "battle/rules/Simulation.hpp"

#include <memory>

namespace Alpha {

AISearch::Input AISearch::Snapshot(const Board& board, int moverSide, RandomGenerator& shared) {
    // Two 30-bit draws of the shared generator make the search's seed.
    const auto high = static_cast<std::uint64_t>(shared.Next(1 << 30));
    // A separate statement for each draw fixes their order, which operands of one expression would
    // not.
    const auto low = static_cast<std::uint64_t>(shared.Next(1 << 30));
    return {board.Side(OtherSide(moverSide)).Clone(), board.Side(moverSide).Clone(), board.HeroProtected,
            (high << 30) | low};
}

void AISearch::Start(const Board& board, int moverSide, RandomGenerator& shared) {
    auto input = std::make_shared<const Input>(Snapshot(board, moverSide, shared));
    // The lambda shares ownership of the input, so the copies outlive this call.
    _worker.Run([input](std::stop_token) { return Run(*input); });
}

CCG::Node::Action AISearch::Run(const Input& input) {
    RandomGenerator random(input.Seed);
    return CCG::Simulation(random).Execute(input.Waiting, input.Mover, input.HeroProtected);
}

}  // namespace Alpha

/*
 * Builds the fixed table of three rows once and finds a row by its Id. The rules of a row are
 * lambdas that work only on the session passed to them, so the shared const rows hold no state of
 * a game.
 */
#include "core/session/Scenarios.hpp"

#include "core/session/GameSession.hpp"

#include <cstdint>

namespace Alpha {

namespace {

int RegionCount(GameSession& session) {
    return static_cast<int>(session.World().Regions.size());
}

std::array<Scenario, 3> MakeTable() {
    Scenario campaign;

    // Keep the whole world for twenty-one turns.
    Scenario domination;
    domination.Id = 0;
    domination.World = Multiverse::Worlds::SyberiaDomination;
    domination.Turns = 21;
    domination.ComixLength = 3;
    domination.Reward = CardType::Bear;
    domination.OnStart = [](GameSession& session) {
        session.WorldInvaded = true;
        session.BestInvasion = RegionCount(session);
    };
    domination.LooseTrigger = [](GameSession& session) {
        // Losing a single region is enough, as the owned count is compared with the whole world's.
        return session.World().GetOwnedRegionsCount() < RegionCount(session);
    };
    domination.WinTrigger = [](GameSession& session) { return session.Turns() > 20; };

    // Conquer GreatAsia from Calvara within twenty-four turns.
    Scenario calvara;
    calvara.Id = 1;
    calvara.World = Multiverse::Worlds::CalvaraScenario;
    calvara.Turns = 25;
    calvara.ComixLength = 4;
    calvara.Reward = CardType::UncleSam;
    calvara.LooseTrigger = [](GameSession& session) { return session.Turns() > 24; };
    calvara.WinTrigger = [](GameSession& session) {
        // The enum value is used as the index, so the world's region list has to follow the enum's
        // order.
        return session.World().Regions[static_cast<std::size_t>(Region::Names::GreatAsia)].State ==
               Region::States::Owned;
    };

    return {std::move(campaign), std::move(domination), std::move(calvara)};
}

}  // namespace

const std::array<Scenario, 3>& Scenarios::All() {
    static const std::array<Scenario, 3> table = MakeTable();
    return table;
}

const Scenario* Scenarios::FindScenario(int id) {
    const auto& table = All();
    // Widening before the + 1 keeps the largest int from overflowing. Id -5 gives place 0, Id 1
    // gives 2, and Id 2 gives 3, which is past the table and yields null.
    const std::size_t place = id < -1 ? 0 : static_cast<std::size_t>(std::int64_t{id} + 1);
    return place < table.size() ? &table[place] : nullptr;
}

}  // namespace Alpha

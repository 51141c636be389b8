/*
 * Deals card types at random without repeats. Pool fills a faction's list from the card table on
 * first use and returns a reference into the map, so what Deal erases stays gone for the life of
 * this object.
 */
#include "cards/rules/CardPools.hpp"

#include "core/cards/CardsLibrary.hpp"

namespace Alpha {

std::vector<CardType>& CardPools::Pool(int factionId) {
    auto found = _pools.find(factionId);
    if (found != _pools.end()) {
        return found->second;
    }
    std::vector<CardType> pool;
    for (const CardData& row : CardsLibrary::Cards()) {
        if (!row.IsToken && !row.IsPromo && row.Faction == factionId) {
            pool.push_back(row.Type);
        }
    }
    return _pools.emplace(factionId, std::move(pool)).first->second;
}

std::optional<CardType> CardPools::Deal(int factionId, RandomGenerator& random) {
    std::vector<CardType>& pool = Pool(factionId);
    if (pool.empty()) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(random.Next(static_cast<int>(pool.size())));
    const CardType type = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    return type;
}

std::vector<CardPools::Dealt> CardPools::DealMany(int count, std::span<const int> factionIds,
                                                  RandomGenerator& random) {
    std::vector<Dealt> dealt;
    if (factionIds.empty()) {
        return dealt;
    }
    // Each round draws a faction first and then, inside Deal, a type. A dry pool uses up only the
    // first draw, so the same seed gives the same cards only while the pools match too.
    for (int i = 0; i < count; ++i) {
        const int index = random.Next(static_cast<int>(factionIds.size()));
        if (const auto type = Deal(factionIds[static_cast<std::size_t>(index)], random)) {
            dealt.push_back({*type, index});
        }
    }
    return dealt;
}

}  // namespace Alpha

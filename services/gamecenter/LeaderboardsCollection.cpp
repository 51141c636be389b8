/*
 * Raises a leaderboard's score as a local change; true means the identifier was found, even if the
 * score was too low to count.
 */
#include "services/gamecenter/LeaderboardsCollection.hpp"

namespace Ostra::GameCenter {

bool LeaderboardsCollection::SetScore(std::string_view identifier, std::int32_t score) {
    const Item item = Find(identifier);
    if (!item) {
        return false;
    }
    item->SetScore(DataSource::Local, std::int64_t{score});
    return true;
}

}  // namespace Ostra::GameCenter

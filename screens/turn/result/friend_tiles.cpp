/*
 * Fills the slots in order from the score table, made-up rivals and the player's own result. Each
 * rival is reckoned from the tile before it, so the order of filling matters.
 */
#include "screens/turn/result/friend_tiles.hpp"

#include <algorithm>
#include <cstddef>

namespace Alpha {
namespace {

constexpr int Slots = 4;
constexpr float LeaderFactor = 1.33f;
constexpr int LeaderBonus = 3;
constexpr float RivalFactor = 0.9f;

int Truncated(float value) {
    return static_cast<int>(value);
}

}  // namespace

std::vector<FriendTile> FriendTiles(const std::vector<Social::FBUserDataPtr>* leaders, const Social::FBUserData* user, int turns) {
    std::vector<FriendTile> tiles;
    bool found = false;
    for (int slot = 0; slot < Slots; ++slot) {
        // By now `found` covers the first three slots. A user who stands fourth in the table or
        // lower still gets the own tile here, in place of the fourth entry.
        if (slot == Slots - 1 && !found) {
            if (user != nullptr) {
                tiles.push_back({user->Picture, user->Score, user->Picture == nullptr, false});
            } else {
                tiles.push_back({nullptr, turns, true, false});
            }
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(slot);
        if (leaders != nullptr && index < leaders->size() && (*leaders)[index] != nullptr) {
            const Social::FBUserData& entry = *(*leaders)[index];
            tiles.push_back({entry.Picture, entry.Score, true, slot == 0});
            found = found || (user != nullptr && Social::SameUser(&entry, user));
        } else if (slot == 0) {
            // For 30 turns: 39.9 is cut to 39, plus 3 makes 42. The next rivals get 37 (from 37.8)
            // and 33 (from 33.3).
            tiles.push_back({nullptr, Truncated(static_cast<float>(turns) * LeaderFactor) + LeaderBonus, false, true});
        } else {
            // The tile shows at least one turn, and the next rival follows what it shows.
            const int previous = std::max(tiles.back().turns, 1);
            // Slot 0 adds a tile in each of its branches, so back() has one to read.
            tiles.push_back({nullptr, Truncated(static_cast<float>(previous) * RivalFactor), false, false});
        }
    }
    return tiles;
}

}  // namespace Alpha

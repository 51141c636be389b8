#pragma once

#include "services/social/FBUserData.hpp"

#include <memory>
#include <vector>

namespace Alpha {

// What one tile of the result screen's friends' row shows.
struct FriendTile {
    // The social network's picture, or none.
    std::shared_ptr<platform::Texture> picture;
    int turns = 0;
    // Without a picture: the player's own avatar (true) or a random one.
    bool player = false;
    bool leader = false;
};

// The four tiles of the friends' row, slot 0 first. `leaders` is the friends' score table
// (none when the player never logged in), `user` the loaded user (or none), `turns` the
// game's. Table entries fill their slots, the first one leading; missing entries become
// made-up rivals, the first at int(turns x 1.33) + 3 and each next one at int(previous x 0.9),
// computed in single precision and truncated; the last slot is the player's own tile unless
// the table already holds the user. The table may or may not include the user.
std::vector<FriendTile> FriendTiles(const std::vector<Social::FBUserDataPtr>* leaders, const Social::FBUserData* user, int turns);

}  // namespace Alpha

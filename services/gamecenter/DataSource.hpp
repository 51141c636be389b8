#pragma once

namespace Ostra::GameCenter {

// Where a change of an achievement or a leaderboard came from. Init changes (the stored
// value given while registering, and resets) raise none of the module's events.
enum class DataSource {
    Init = 0,
    Local = 1,
    Remote = 2,
};

}  // namespace Ostra::GameCenter

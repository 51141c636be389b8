#pragma once

#include "services/gamecenter/GcLeaderboard.hpp"

#include <string>

namespace Ostra::GameCenter {

// The framework's storage-backed leaderboard, as Achievement with 64-bit scores.
class Leaderboard : public GcLeaderboard {
public:
    // Reads its score from the user data at `keyName` (ArgumentNullError "keyName" when empty).
    Leaderboard(const std::string& keyName, std::string identifier);
    explicit Leaderboard(std::string identifier);

    const std::string& NodePath() const { return _key; }

    void OnLoadData() override;
    void OnScoreChanged(DataSource source, std::int64_t score) override;

private:
    std::string _key;
};

}  // namespace Ostra::GameCenter

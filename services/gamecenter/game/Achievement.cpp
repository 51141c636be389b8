/*
 * Ties an achievement to the player profile: the constructor reads the saved count, the value hook
 * writes changes back, and the session count has no field here but is read from the profile each
 * time.
 */
#include "services/gamecenter/game/Achievement.hpp"

#include "core/profile/Player.hpp"
#include "core/profile/player_keys.hpp"
#include "services/gamecenter/game/Achievements.hpp"

#include <utility>

namespace Alpha {

// The name is moved last among its uses: _name must stay declared after _caption and _description,
// or they would be built from an emptied string.
Achievement::Achievement(std::string name, std::int32_t count, bool oneSession, std::vector<std::int32_t> answers)
    : GcAchievement(Achievements::GetAchievementId(name).value_or(std::string()), 0, count, std::nullopt),
      _caption("Ach." + name + ".Title"),
      _description("Ach." + name + ".Description"),
      _count(count),
      _name(std::move(name)),
      _oneSession(oneSession),
      _answerIds(std::move(answers)) {
    InitializeValue(Player::RealPlayer().DataRoot().GetInt32(PlayerKeys::AchievementKey(_name), 0));
}

std::int32_t Achievement::SessionValue() const {
    return Player::RealPlayer().DataRoot().GetInt32(PlayerKeys::AchievementSessionKey(_name), 0);
}

// A lower count, such as 0 for a new game, changes only the session entry, since SetValue ignores
// it.
void Achievement::SetSessionValue(std::int32_t value) {
    Player::RealPlayer().DataRoot().SetInt32(PlayerKeys::AchievementSessionKey(_name), value, true);
    SetValue(value);
}

void Achievement::OnValueChanged(Ostra::GameCenter::DataSource source, std::int32_t value) {
    Player::RealPlayer().DataRoot().SetInt32(PlayerKeys::AchievementKey(_name), value, true);
    GcAchievement::OnValueChanged(source, value);
}

}  // namespace Alpha

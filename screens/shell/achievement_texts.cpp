/*
 * Looks up an achievement's title and description in the language library and fills the goal into
 * the description.
 */
#include "screens/shell/achievement_texts.hpp"

#include "core/LangLibrary.hpp"
#include "core/money_format.hpp"
#include "screens/shell/format_text.hpp"
#include "services/gamecenter/game/Achievement.hpp"

namespace Alpha {

std::string AchievementCaption(const Achievement& achievement) {
    return LangLibrary::GetText(achievement.Caption());
}

std::string AchievementDescription(const Achievement& achievement) {
    // A description without a placeholder comes back unchanged, as FormatText ignores spare
    // arguments.
    return FormatText(LangLibrary::GetText(achievement.Desctiption()), {Help::FormatMoney(achievement.Count())});
}

}  // namespace Alpha

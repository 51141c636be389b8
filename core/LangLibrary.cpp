/*
 * Looks up texts in the current language, with plural forms and numbered faction lines built as
 * key suffixes. Both end in GetText, so a missing text is reported and its full key returned.
 */
#include "core/LangLibrary.hpp"

#include "core/random.hpp"
#include "platform/localization/Localization.hpp"

#include <cstdint>
#include <cstdlib>

namespace Alpha {

namespace {

constexpr int kFactionLines = 5;

std::string_view PluralSuffix(int num, std::string_view language) {
    if (language != "ru") {
        return num == 1 ? "One" : "Many";
    }
    // Widened before the absolute value, since the lowest int has no positive int counterpart.
    const std::int64_t lastTwo = std::llabs(static_cast<std::int64_t>(num)) % 100;
    // The teens are tested before the last digit: 12 and 112 give Many, while 22 gives Few and 21
    // gives One.
    if (lastTwo >= 11 && lastTwo <= 14) {
        return "Many";
    }
    const std::int64_t last = lastTwo % 10;
    if (last == 1) {
        return "One";
    }
    return last >= 2 && last <= 4 ? "Few" : "Many";
}

}  // namespace

std::string LangLibrary::GetText(std::string_view key) {
    platform::Localization& localization = platform::Localization::Instance();
    const std::string_view text = localization.GetText(key);
    if (text.empty()) {
        localization.ReportMissing(key);
        return std::string(key);
    }
    return std::string(text);
}

std::string LangLibrary::GetNumeral(int num, std::string_view key) {
    std::string suffixed(key);
    suffixed += PluralSuffix(num, CurrentLanguage());
    return GetText(suffixed);
}

const std::string& LangLibrary::CurrentLanguage() {
    return platform::Localization::Instance().CurrentLanguage();
}

std::string LangLibrary::GetGroupText(std::string_view factionKeyName, int who) {
    // A negative number asks for a random line; any other is used as it is, with no upper check.
    if (who < 0) {
        who = Help::Random().Next(0, kFactionLines);
    }
    return GetText("Faction." + std::string(factionKeyName) + std::to_string(who));
}

}  // namespace Alpha

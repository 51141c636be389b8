#pragma once

#include <string>
#include <string_view>

namespace Alpha {

// The game's one entry to the localisation table: every text a user sees is looked up by
// dotted key here, in the localisation package's current language. A missing or empty text
// shows the key itself; numbers pick a plural form by a key suffix ("One", "Few", "Many");
// each faction has five interchangeable lines of speech.
class LangLibrary {
public:
    LangLibrary() = delete;

    static std::string GetText(std::string_view key);
    // The text of `key` + "One", "Few" or "Many", by the plural rule of the current language.
    // Russian looks at the absolute value's last two digits: 11 to 14 take "Many", otherwise
    // a last digit 1 takes "One" and 2 to 4 "Few". Every other language: "One" for exactly 1.
    static std::string GetNumeral(int num, std::string_view key);
    static const std::string& CurrentLanguage();
    // The text of "Faction.{keyName}{who}", keyName being the faction's KeyName; a negative
    // `who` is drawn from 0..4 with the shared generator.
    static std::string GetGroupText(std::string_view factionKeyName, int who);
};

}  // namespace Alpha

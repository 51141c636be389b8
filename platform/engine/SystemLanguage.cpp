/*
 * Maps a locale name to a language in two stages: the name is cut down to its leading code, then
 * Chinese is split by region while other codes are looked up in a fixed table. No state is kept
 * between calls.
 */
#include "platform/engine/SystemLanguage.hpp"

#include <algorithm>
#include <utility>

namespace platform {

SystemLanguage LanguageOfLocale(std::string_view locale) {
    // Without any of these separators find_first_of gives npos and the whole name is the code;
    // "pt_BR" gives "pt".
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language == "zh") {
        // Skips the code and one separator, so "zh_TW" gives "TW" from index 3. For a bare "zh"
        // the min holds the start at 2, the end of the view, where substr gives an empty region; a
        // start of 3 would throw std::out_of_range.
        const std::string_view region = locale.substr(std::min(locale.size(), language.size() + 1), 2);
        if (region == "CN" || region == "SG") {
            return SystemLanguage::ChineseSimplified;
        }
        if (region == "TW" || region == "HK" || region == "MO") {
            return SystemLanguage::ChineseTraditional;
        }
        // A bare "zh" or any other region ends here, as the form that names no script.
        return SystemLanguage::Chinese;
    }
    // Several codes may share one value, as "no", "nb" and "nn" do. "zh" needs no row, because the
    // branch above has already returned.
    static constexpr std::pair<std::string_view, SystemLanguage> Codes[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
        {"iw", SystemLanguage::Hebrew},
    };
    for (const auto& [code, value] : Codes) {
        // The match is exact and case-sensitive: "EN" finds nothing.
        if (code == language) {
            return value;
        }
    }
    return SystemLanguage::Unknown;
}

}  // namespace platform

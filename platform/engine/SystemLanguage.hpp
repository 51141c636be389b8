#pragma once

#include <string_view>

namespace platform {

// The device languages the engine reports, numbered as the game's language table expects.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// The language of a POSIX locale name such as "ru_RU.UTF-8", "pt_BR" or "zh_TW"; "C",
// "POSIX", an empty name and languages outside the list give Unknown.
SystemLanguage LanguageOfLocale(std::string_view locale);

}  // namespace platform

#pragma once

#include "platform/engine/SystemLanguage.hpp"

#include <optional>
#include <string>

namespace Alpha {

// Turns the device's language, as the engine reports it, into a language code of the
// localisation table; the loading screen selects that language when the table has it,
// else English.
class SystemLanguageProvider {
public:
    // SystemLanguageToCode of the running engine's system language.
    static std::optional<std::string> GetSystemLanguageCode();
    // The table's code ("en", "zh-CN", "zh-CNS", ...), or none for languages the table
    // does not know. A value outside the enumeration logs "Not inplemented <value>".
    static std::optional<std::string> SystemLanguageToCode(platform::SystemLanguage language);
};

}  // namespace Alpha

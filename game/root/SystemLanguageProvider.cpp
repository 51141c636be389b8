/*
 * Looks up a language code by using the engine's language value as an index into a table built at
 * compile time. GetSystemLanguageCode only reads the engine's current language and passes it to
 * SystemLanguageToCode, which holds the checks. An empty result therefore has two sources: a value
 * outside the table, which is logged, and a language without a code, which is not.
 */
#include "game/root/SystemLanguageProvider.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"

#include <array>
#include <cstddef>

namespace Alpha {
namespace {

using platform::SystemLanguage;

// Sizes the table on the rule that Unknown is the highest enumerator; setting a code for a
// language above it would index past the array and fail to compile.
constexpr int LanguageCount = static_cast<int>(SystemLanguage::Unknown) + 1;

// Codes by enumeration value; null for the languages without one.
constexpr std::array<const char*, LanguageCount> Codes = [] {
    // The braces set every entry to null, so a language that is not set below reads as having no
    // code.
    std::array<const char*, LanguageCount> codes{};
    const auto set = [&codes](SystemLanguage language, const char* code) {
        codes[static_cast<std::size_t>(language)] = code;
    };
    set(SystemLanguage::Arabic, "ar");
    set(SystemLanguage::Chinese, "zh-CN");
    set(SystemLanguage::Czech, "cs");
    set(SystemLanguage::Danish, "da");
    set(SystemLanguage::Dutch, "nl");
    set(SystemLanguage::English, "en");
    set(SystemLanguage::Finnish, "fi");
    set(SystemLanguage::French, "fr");
    set(SystemLanguage::German, "de");
    set(SystemLanguage::Greek, "el");
    set(SystemLanguage::Indonesian, "id");
    set(SystemLanguage::Italian, "it");
    set(SystemLanguage::Japanese, "ja");
    set(SystemLanguage::Korean, "ko");
    set(SystemLanguage::Norwegian, "no");
    set(SystemLanguage::Polish, "pl");
    set(SystemLanguage::Portuguese, "pt");
    set(SystemLanguage::Russian, "ru");
    set(SystemLanguage::Spanish, "es");
    set(SystemLanguage::Swedish, "sv");
    set(SystemLanguage::Thai, "th");
    set(SystemLanguage::Turkish, "tr");
    set(SystemLanguage::Vietnamese, "vi");
    set(SystemLanguage::ChineseSimplified, "zh-CNS");
    set(SystemLanguage::ChineseTraditional, "zh-CNT");
    return codes;
}();

}  // namespace

std::optional<std::string> SystemLanguageProvider::GetSystemLanguageCode() {
    return SystemLanguageToCode(platform::Engine::Get().Application().SystemLanguage());
}

std::optional<std::string> SystemLanguageProvider::SystemLanguageToCode(SystemLanguage language) {
    const int value = static_cast<int>(language);
    // The index must be checked on both sides, as an enumeration variable can hold a value that no
    // enumerator names.
    if (value < 0 || value >= LanguageCount) {
        platform::Log::Error("Not inplemented " + std::to_string(value));
        return std::nullopt;
    }
    if (const char* code = Codes[static_cast<std::size_t>(value)]) {
        return std::string(code);
    }
    return std::nullopt;
}

}  // namespace Alpha

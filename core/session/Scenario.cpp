/*
 * Builds a scenario's text keys, sprite name and voice path from its Id at each call, so nothing
 * is cached when the language changes.
 */
#include "core/session/Scenario.hpp"

#include "core/LangLibrary.hpp"

#include <string_view>

namespace Alpha {

namespace {

// Each search resumes behind the text just inserted, so an argument that itself contains {0} is
// not expanded again. With the argument 21, "{0} of {0}" becomes "21 of 21": the first hit is at 0
// and the next search starts at 2.
std::string FormatWithArgument(std::string format, std::string_view argument) {
    constexpr std::string_view placeholder = "{0}";
    for (std::size_t at = format.find(placeholder); at != std::string::npos;
         at = format.find(placeholder, at + argument.size())) {
        format.replace(at, placeholder.size(), argument);
    }
    return format;
}

}  // namespace

std::string Scenario::Name() const {
    return LangLibrary::GetText("Scenario" + std::to_string(Id) + ".Name");
}

std::string Scenario::Description() const {
    return LangLibrary::GetText("Scenario" + std::to_string(Id) + ".Description");
}

std::string Scenario::Task() const {
    return FormatWithArgument(LangLibrary::GetText("Scenario" + std::to_string(Id) + ".Task"),
                              std::to_string(Turns));
}

std::string Scenario::ComixText(int i) const {
    return LangLibrary::GetText("Scenario" + std::to_string(Id) + ".Comix" + std::to_string(i));
}

std::string Scenario::Art() const {
    return "Scenario" + std::to_string(Id);
}

std::string Scenario::ComixVoicePath(int i) const {
    return "Audio/Scenarios/" + std::to_string(Id) + "/" + LangLibrary::CurrentLanguage() + "/" +
           std::to_string(i);
}

}  // namespace Alpha

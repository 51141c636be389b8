/*
 * Reads the environment for the system language and the default data folder, and forwards link and
 * advertising requests to callbacks that may be unset. The language is read once, at construction.
 */
#include "platform/engine/Application.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/paths.hpp"

#include <cstdlib>

namespace platform {

namespace {

// An unset variable and an empty one look the same to the callers, which both treat as absent.
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The first variable that is not empty decides, in the order POSIX gives them; later ones are not
// consulted even if its locale maps to no known language.
platform::SystemLanguage LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = EnvironmentValue(name);
        if (!locale.empty()) {
            return LanguageOfLocale(locale);
        }
    }
    return platform::SystemLanguage::Unknown;
}

}  // namespace

Application::Application(std::string persistentDataPath)
    : _persistentDataPath(std::move(persistentDataPath)), _language(LanguageFromEnvironment()) {}

std::string Application::DefaultDataPath() {
    // The base directory rules ignore a relative value: it would put the saves wherever
    // the program happens to be started.
    const std::string dataHome = EnvironmentValue("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome.front() == '/') {
        return JoinPath(dataHome, "Regime");
    }
    const std::string home = EnvironmentValue("HOME");
    if (!home.empty()) {
        return JoinPath(home, ".local/share/Regime");
    }
    return "./Regime-data";
}

void Application::OpenURL(const std::string& url) const {
    if (_urlOpener) {
        _urlOpener(url);
    } else {
        Log::Info("Open URL: " + url);
    }
}

bool Application::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) const {
    // With no provider set, the callback is dropped uncalled and the answer is false.
    return _advertisingId ? _advertisingId(std::move(callback)) : false;
}

}  // namespace platform

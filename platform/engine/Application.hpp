#pragma once

#include "platform/engine/SystemLanguage.hpp"

#include <functional>
#include <string>

namespace platform {

// What the game asks of the device: where its files live, the system language, quitting,
// opening links and the advertising identifier. On the desktop the link opener logs the
// link until a backend sets a real opener, and advertising identifiers are not supported.
class Application {
public:
    using UrlOpener = std::function<void(const std::string& url)>;
    // The identifier (empty when unknown), whether ad tracking is allowed, an error text.
    using AdvertisingIdCallback =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;
    // Starts a request and answers whether the platform took it.
    using AdvertisingIdProvider = std::function<bool(AdvertisingIdCallback callback)>;

    // `persistentDataPath`: the folder of the game's own files (the --data-dir option, or
    // DefaultDataPath()). The language comes from the environment's locale.
    explicit Application(std::string persistentDataPath);

    const std::string& PersistentDataPath() const { return _persistentDataPath; }
    // $XDG_DATA_HOME/Regime when that is an absolute path, else $HOME/.local/share/Regime,
    // else "./Regime-data".
    static std::string DefaultDataPath();

    platform::SystemLanguage SystemLanguage() const { return _language; }
    void SetSystemLanguage(platform::SystemLanguage language) { _language = language; }

    // Asks the main loop to end after the current frame (it then calls Engine::Quit).
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    void OpenURL(const std::string& url) const;
    void SetUrlOpener(UrlOpener opener) { _urlOpener = std::move(opener); }

    // Asks for the device's advertising identifier; the answer comes later through
    // `callback`. Answers false, and never calls `callback`, when the platform refuses the
    // request at once, as the desktop does.
    bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) const;
    void SetAdvertisingIdentifierProvider(AdvertisingIdProvider provider) {
        _advertisingId = std::move(provider);
    }

private:
    std::string _persistentDataPath;
    platform::SystemLanguage _language;
    bool _quitRequested = false;
    UrlOpener _urlOpener;
    AdvertisingIdProvider _advertisingId;
};

}  // namespace platform

#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <functional>

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

namespace Alpha {

// The consent dialog of the first runs, on the root of the scene asset "Prefabs/GDPR/GDPR":
// the consent panel ("Content", with the accept button, the two links and the options
// button) and the information panel ("Info", with its confirm button), exactly one shown.
// There is no way to decline: it stays until the player accepts. At most one is open.
class GDPRDialog : public platform::Component {
public:
    static constexpr const char* ASSET_PATH = "Prefabs/GDPR/GDPR";
    static constexpr const char* PRIVACY_POLICY_URL = "https://regime-game.com/privacy-policy";
    static constexpr const char* TERMS_OF_USE_URL = "https://regime-game.com/terms-of-use";

    // Places a copy of the asset under `parent` at its origin; `callback` runs once, on
    // acceptance, before the dialog goes.
    static void Open(platform::Transform& parent, std::function<void()> callback);
    static bool IsOpen() { return s_instance.Get() != nullptr; }

    static void ShowPrivacyPolicy();
    static void ShowTermOfUse();

    // Shows the consent panel when `main` is true, the information panel otherwise.
    void SwitchUI(bool main);

    // The asset's button actions.
    void OpenURLPrivacyPolicy();
    void OpenURLTermOfUse();
    void OnClickSeeYourOptions();
    void OnInfoOk();
    void OnAccepted();

protected:
    // Finds the two panels the asset made before adding the component.
    void Awake() override;

private:
    static inline std::function<void()> s_callback;
    static inline platform::WeakHandle<platform::SceneObject> s_instance;

    platform::SceneObject* _content = nullptr;
    platform::SceneObject* _info = nullptr;
};

}  // namespace Alpha

/*
 * Puts up the consent dialog, switches between its two panels and hands acceptance back to the
 * caller. Open keeps the callback and the new instance in statics, where OnAccepted, run on the
 * asset's own component, picks them up. Awake finds the panels by name, and the button actions
 * then work through SwitchUI. OnAccepted empties both statics, so a later Open starts afresh.
 */
#include "screens/shell/GDPRDialog.hpp"

#include "framework/core/EngineClassesExtensions.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"

#include <string>

namespace Alpha {

void GDPRDialog::Open(platform::Transform& parent, std::function<void()> callback) {
    const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(ASSET_PATH);
    if (!asset) {
        // Consent is never recorded without the player: the start-up waits here.
        platform::Log::Error(std::string("Consent dialog: the scene asset '") + ASSET_PATH + "' is missing");
        return;
    }
    s_callback = std::move(callback);
    platform::SceneObject& instance = asset->Instantiate(&parent.Object());
    instance.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    instance.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    s_instance = &instance;
}

void GDPRDialog::ShowPrivacyPolicy() {
    platform::Engine::Get().Application().OpenURL(PRIVACY_POLICY_URL);
}

void GDPRDialog::ShowTermOfUse() {
    platform::Engine::Get().Application().OpenURL(TERMS_OF_USE_URL);
}

void GDPRDialog::Awake() {
    _content = Object().FindChild("Content");
    _info = Object().FindChild("Info");
    if (_content == nullptr || _info == nullptr) {
        platform::Log::Error("Consent dialog: the asset has no 'Content' or no 'Info' panel");
    }
    // Both panels are hidden first, so the dialog starts alike whichever of them the asset was
    // saved with active.
    if (_info != nullptr) {
        _info->SetActive(false);
    }
    if (_content != nullptr) {
        _content->SetActive(false);
    }
    SwitchUI(true);
}

void GDPRDialog::SwitchUI(bool main) {
    // Each panel is tested separately, so an asset lacking one can still show the other.
    if (_content != nullptr) {
        _content->SetActive(main);
    }
    if (_info != nullptr) {
        _info->SetActive(!main);
    }
}

void GDPRDialog::OpenURLPrivacyPolicy() {
    ShowPrivacyPolicy();
}

void GDPRDialog::OpenURLTermOfUse() {
    ShowTermOfUse();
}

void GDPRDialog::OnClickSeeYourOptions() {
    SwitchUI(false);
}

void GDPRDialog::OnInfoOk() {
    SwitchUI(true);
}

void GDPRDialog::OnAccepted() {
    // Taken first: a second press in the same frame finds nothing to run.
    std::function<void()> callback = std::move(s_callback);
    // A moved-from std::function may still hold something, so it is emptied explicitly; the second
    // press relies on that.
    s_callback = nullptr;
    if (callback) {
        callback();
    }
    Ostra::EngineClassesExtensions::SafeDestroy(s_instance.Get());
    s_instance = nullptr;
}

}  // namespace Alpha

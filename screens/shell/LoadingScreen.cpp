/*
 * Takes a run from the first frame to the delegate's main start-up. Awake does the preparation in
 * a fixed order, then either goes straight to EndGDPR or waits for the consent dialog to call it.
 * EndGDPR draws the loading picture and asks for the ad-tracking answer, whose arrival starts
 * InitAndRun. Both waits end in callbacks, so Awake returns long before the start-up is complete
 * when the player has to answer.
 */
#include "screens/shell/LoadingScreen.hpp"

#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "game/root/SystemLanguageProvider.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/Log.hpp"
#include "platform/localization/Localization.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/SpriteAssetPlatform.hpp"
#include "screens/shell/AppStartupDelegate.hpp"
#include "screens/shell/GDPRDialog.hpp"
#include "services/ads/AdsTracking.hpp"
#include "ui/Palette.hpp"
#include "ui/meshes/RectMesh.hpp"
#include "ui/text/TextLabel.hpp"

#include <algorithm>

namespace Alpha {
namespace {

// The sprite kit's asset platform of the free edition's atlas variants.
constexpr const char* FreeEdition = "Free";

}  // namespace

void LoadingScreen::SetDelegate(IStartupDelegate* delegate) {
    s_delegate = delegate;
}

// Looked up afresh at each call, from CreateHost to the late InitAndRun. The pointer is not owned,
// so an installed delegate must live until the ad-tracking answer has been handled.
IStartupDelegate& LoadingScreen::Delegate() {
    return s_delegate != nullptr ? *s_delegate : AppStartupDelegate::Instance();
}

std::string LoadingScreen::ChooseLanguage(const std::optional<std::string>& systemCode,
                                          const std::vector<std::string>& supported) {
    // With "en" and "fr" supported, "fr" is kept, while "FR", "fr-CA" and a missing code all give
    // "en".
    if (systemCode && std::find(supported.begin(), supported.end(), *systemCode) != supported.end()) {
        return *systemCode;
    }
    return FALLBACK_LANGUAGE;
}

void LoadingScreen::SelectLanguage() {
    platform::Localization& localization = platform::Localization::Instance();
    const std::string language =
        ChooseLanguage(SystemLanguageProvider::GetSystemLanguageCode(), localization.SupportedLanguages());
    // A refusal is only logged; the start-up goes on.
    if (!localization.SetCurrentLanguage(language)) {
        platform::Log::Error("Loading screen: the texts have no language '" + language + "'");
    }
}

void LoadingScreen::Awake() {
    const platform::Vector3 centre = Help::ScreenCenter();
    Object().transform().SetPosition(centre);
    // Chosen before the consent dialog or a later screen loads its sprites, so that they come from
    // the right variants.
    if (GameConst::IsFree()) {
        platform::SpriteAssetPlatform::Set(FreeEdition);
    }
    Delegate().CreateHost();
    Player& player = Player::RealPlayer();
    // Must come before the GDPRAccepted test: without the stored profile, a returning player would
    // be asked again.
    player.LoadFromFile();
    // Done before either branch, as EndGDPR looks up its caption in the chosen language.
    SelectLanguage();
    if (player.GDPRAccepted()) {
        EndGDPR();
        return;
    }
    // The answer may come after this screen is gone. Acceptance is then still saved, and only the
    // rest of the start-up is skipped.
    const platform::WeakHandle<LoadingScreen> self(this);
    GDPRDialog::Open(Object().transform(), [self] {
        Player& accepted = Player::RealPlayer();
        accepted.SetGDPRAccepted(true);
        // Written at once, forced since the flag alone does not mark the profile changed: a
        // crash before the next pause would otherwise ask again.
        accepted.SaveToFile(true);
        if (LoadingScreen* screen = self.Get()) {
            screen->EndGDPR();
        }
    });
}

// After a fresh acceptance this runs inside the dialog's callback, while the dialog object still
// exists; OnAccepted destroys it afterwards.
void LoadingScreen::EndGDPR() {
    const platform::Vector3 screen = Help::TargetScreenSize();
    RectMesh& back = Object().AddComponent<RectMesh>();
    back.SetSortingOrder(SORTING_ORDER);
    back.Build({screen.x, screen.y}, Palette::Red);

    platform::SceneObject& labelObject = platform::SceneObject::Create("Label", &Object());
    // Backdrop and label share one sorting order, so this small depth offset is what sets the
    // caption apart from the red.
    labelObject.transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    TextLabel& label = labelObject.AddComponent<TextLabel>();
    label.SetSortingOrder(SORTING_ORDER);
    label.SetFont(platform::Engine::Get().Resources().Load<platform::DynamicFont>("Fonts/Stavrel"));
    label.SetFontSize(40);
    label.SetText(LangLibrary::GetText("Game.Loading"));
    label.SetColor(platform::Color::White());

    // Nothing arrives once this screen is gone.
    Toolbox::Ads::AdsTracking::GetConsentOption(*this, [](bool consented) { Delegate().InitAndRun(consented); });
}

}  // namespace Alpha

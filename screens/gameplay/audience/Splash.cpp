/*
 * Runs the timed interlude between a faction press and its petition. Create builds the title,
 * stripes and header, takes over the chosen emblem and calls AnimateIn. From there control passes
 * through action callbacks: the end of the header's sequence calls Destroy, and the end of the
 * exit calls Finish. The stripes are optional, so _controller is tested before it is used. Create
 * has to come first, because the later steps use _title, Header, _icon and _faction unchecked.
 */
#include "screens/gameplay/audience/Splash.hpp"

#include "core/world/Faction.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "screens/gameplay/audience/call_action.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "framework/core/EngineClassesExtensions.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/audience/touch_and_sound.hpp"
#include "screens/gameplay/audience/QuestionControl.hpp"
#include "screens/gameplay/audience/SplashController.hpp"
#include "screens/shell/lower_case.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "core/LangLibrary.hpp"

#include <memory>

namespace Alpha {
namespace {

// Black with zero alpha, so the title's fade to opaque black changes the alpha alone and shows no
// other tint.
constexpr platform::Color TransparentBlack{0, 0, 0, 0};
constexpr float FadeSeconds = 0.3f;

}  // namespace

void Splash::Create(Region&, Faction& faction, KSprite& icon, std::string sfx) {
    _faction = &faction;
    _sfxPath = std::move(sfx);

    _title = &AddChildControl<KText>(Object(), "Title", {0, 300, -0.3f});
    _title->FontPath = "Fonts/MyriadPro";
    _title->SetFontSize(30);
    _title->SetText(LangLibrary::GetText("Action.Audience"));
    _title->SetColor(TransparentBlack);
    _title->Load();

    if (platform::Engine::Get().Resources().Load<platform::SceneAsset>(SplashController::ASSET_PATH)) {
        platform::SceneObject& stripes = Ostra::EngineClassesExtensions::Instantiate(SplashController::ASSET_PATH, &Object());
        stripes.transform().SetLocalPosition({0, -300, 0});
        _controller = stripes.GetComponent<SplashController>();
    }
    if (_controller == nullptr) {
        platform::Log::Error(std::string("Splash: '") + SplashController::ASSET_PATH + "' has no stripes; the splash runs without them");
    }

    Header = &AddChildControl<KText>(Object(), "Header", {0, -125, -0.3f});
    Header->FontPath = "Fonts/Stavrel";
    Header->SetFontSize(40);
    Header->SetText(ToLowerText(faction.Name));
    Header->SetColor(Palette::WhiteTransparent);
    Header->Load();

    _icon = &icon;
    // The emblem changes parent but keeps its world position, so it doesn't jump on the screen.
    icon.Object().SetParent(&Object(), true);
    MoveLocal(icon, {0, 0, -5.5f});

    if (Gameplay* root = Gameplay::Instance()) {
        root->SetRootControl(*this);
    }
    IsLocked = true;
    AnimateIn();
}

void Splash::AnimateIn() {
    if (_controller != nullptr) {
        _controller->AnimateIn({});
    }
    _title->RunAction(std::make_shared<ActionColorTo>(platform::Color::Black(), FadeSeconds));
    // This sequence is the splash's clock: 0.3 s wait + 0.3 s fade + 0.5 s hold = 1.1 s, the value
    // of EXIT_AT, then Destroy. A changed step here moves the exit without moving that constant.
    Header->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(0.3f), std::make_unique<ActionColorTo>(platform::Color::White(), FadeSeconds),
        std::make_unique<ActionDelay>(0.5f), CallAction([this] { Destroy(); })));
    if (HasSound()) {
        PlayOnce(_sfxPath, true);
    } else {
        PlayOnce(StripesInSfx, false);
    }
}

// Only begins the exit; the object lives on until Finish, which still needs its members.
void Splash::Destroy() {
    Animations::Void(*_icon);
    _title->RunAction(std::make_shared<ActionColorTo>(TransparentBlack, FadeSeconds));
    Header->RunAction(std::make_shared<ActionColorTo>(Palette::WhiteTransparent, FadeSeconds));
    if (_controller != nullptr) {
        _controller->AnimateOut([this] { Finish(); });
    } else {
        // Lasts as long as the stripes' exit, 0.1 s delay plus 0.5 s turn, so Finish comes at 1.1
        // + 0.6 = 1.7 s either way.
        RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(0.6f), CallAction([this] { Finish(); })));
    }
    // A plot splash plays no closing sound.
    if (!HasSound()) {
        PlayOnce(StripesOutSfx, false);
    }
}

// Close just stores its callback, so it has to be set before this point to replace the petition.
void Splash::Finish() {
    if (_replacement) {
        _replacement();
    } else if (Gameplay* root = Gameplay::Instance()) {
        // The petition hangs under the gameplay root, not under the splash, so it outlives the
        // destruction below.
        platform::SceneObject& question = platform::SceneObject::Create(QuestionControl::ObjectName, &root->Object());
        question.AddComponent<QuestionControl>().LoadNew(*_faction);
    } else {
        platform::Log::Error("Splash: no gameplay root to open the petition under");
    }
    // Touch has been off since the faction press, also when a replacement runs.
    SetTouch(true);
    platform::Destroy(&Object());
}

}  // namespace Alpha

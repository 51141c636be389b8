/*
 * Fades a battle's title in over the hall, brings the splash in and out below it, and calls back
 * once both are gone. Play is a chain of callbacks: splash in, splash out, finish. The title's
 * fade runs beside that chain, and the end of the chain decides when the title is destroyed.
 * Without a splash, the title's own fade-out leads to finish instead.
 */
#include "battle/hall/BattleIntro.hpp"

#include "battle/views/BattleSplashController.hpp"
#include "core/LangLibrary.hpp"
#include "core/world/Region.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <memory>
#include <utility>

namespace Alpha {
namespace {

// Counted from the end of the splash's entrance, or from the start of the intro when there is no
// splash. At 1.5 s against SplashStay's 1.0 s, the title begins to fade half a second after the
// splash begins to leave.
constexpr float TitleHold = 1.5f;
// The splash leaves this long after it has come in.
constexpr float SplashStay = 1.0f;

KText& AddTitle(platform::SceneObject& hall, const Region& enemy) {
    KText& title = AddChildControl<KText>(hall, "Title", {0, 350, 0});
    title.FontPath = "Fonts/Stavrel";
    title.SetFontSize(36);
    title.SetColor(Palette::WhiteTransparent);
    title.SetText(LangLibrary::GetText("Battle.For") + " " + enemy.NameForBattle());
    title.Load();
    return title;
}

BattleSplashController* AddSplash(platform::SceneObject& hall) {
    const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(BattleSplashController::Asset);
    if (asset == nullptr) {
        platform::Log::Error(std::string("Battle intro: no scene asset ") + BattleSplashController::Asset);
        return nullptr;
    }
    platform::SceneObject& object = asset->Instantiate();
    object.SetParent(&hall, false);
    object.transform().SetLocalPosition({0, -240, -5});
    return object.GetComponent<BattleSplashController>();
}

}  // namespace

void BattleIntro::Play(platform::SceneObject& hall, const Region& enemy, std::function<void()> done) {
    KText& title = AddTitle(hall, enemy);
    Animations::ApplyColor(title, platform::Color{1, 1, 1, 1});
    BattleSplashController* splash = AddSplash(hall);
    // The animations run on after Play returns, and the title may be destroyed with the hall
    // meanwhile, so the callbacks look it up again before they touch it.
    const platform::WeakHandle<KText> titleHandle(&title);
    // The title goes with the splash; without the splash the battle starts after the title.
    auto finish = [titleHandle, done = std::move(done)] {
        if (KText* live = titleHandle.Get()) {
            platform::Destroy(&live->Object());
        }
        if (done) {
            done();
        }
    };
    if (splash == nullptr) {
        Animations::ApplyColor(title, Palette::WhiteTransparent, TitleHold, std::move(finish));
        return;
    }
    const platform::WeakHandle<BattleSplashController> splashHandle(splash);
    splash->AnimateIn([titleHandle, splashHandle, finish = std::move(finish)]() mutable {
        if (KText* live = titleHandle.Get()) {
            Animations::ApplyColor(*live, Palette::WhiteTransparent, TitleHold);
        }
        BattleSplashController* live = splashHandle.Get();
        // With the splash gone there is no exit animation to wait for; finishing here still
        // removes the title and runs done.
        if (live == nullptr) {
            finish();
            return;
        }
        live->AnimateOut(SplashStay, [splashHandle, finish = std::move(finish)] {
            if (BattleSplashController* gone = splashHandle.Get()) {
                platform::Destroy(&gone->Object());
            }
            finish();
        });
    });
}

}  // namespace Alpha

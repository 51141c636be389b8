/*
 * Fades a page by its alpha and builds the caption shown on it. FadePage first stops the page's
 * running actions, so an unfinished fade cannot keep driving the alpha against the new one. It
 * then either writes the final alpha at once or runs an eased opacity action with `done` as the
 * last step of the same sequence.
 */
#include "cards/market/page_fade.hpp"

#include "battle/views/action_steps.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "platform/engine/SceneObject.hpp"
#include "core/LangLibrary.hpp"
#include "screens/shell/Dialog.hpp"
#include "ui/controls/KGUI.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <numbers>

namespace Alpha {
namespace {

constexpr float Period = std::numbers::pi_v<float> / 4;
constexpr float Duration = 0.5f;

}  // namespace

void FadePage(KGUI& page, bool in, bool animate, std::function<void()> done) {
    const float alpha = in ? 1.0f : 0.0f;
    page.StopAllActions();
    // Without animation `done` runs inside this call, before FadePage returns, so the caller must
    // be ready for it by then. An empty `done` is allowed here and skipped.
    if (!animate) {
        platform::Color color = page.Color();
        color.a = alpha;
        page.SetColor(color);
        if (done) {
            done();
        }
        return;
    }
    if (in) {
        page.Object().SetActive(true);
    }
    std::unique_ptr<ActionFiniteTime> fade =
        in ? std::unique_ptr<ActionFiniteTime>(std::make_unique<ActionEaseElasticOut>(
                 std::make_unique<ActionOpacityTo>(alpha, Duration), Period))
           : std::unique_ptr<ActionFiniteTime>(std::make_unique<ActionEaseElasticIn>(
                 std::make_unique<ActionOpacityTo>(alpha, Duration), -Period));
    page.RunAction(std::make_shared<ActionSequence>(std::move(fade), CallStep(std::move(done))));
}

KText& CreatePageCaption(KGUI& page, const char* key) {
    KText& text = AddChildControl<KText>(page.Object(), "Test", {0, 50, -0.1f});
    text.Object().SetLayer(Dialog::LAYER);
    text.FontPath = "Fonts/MyriadPro";
    text.SetFontSize(30);
    text.SetColor(platform::Color::White());
    text.SetText(LangLibrary::GetText(key));
    text.Load();
    return text;
}

}  // namespace Alpha

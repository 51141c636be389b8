/*
 * Puts the scenario task button on the HUD's top panel and takes it away again. Create needs both
 * a top panel and a running scenario, places the button against the visible screen edge and
 * connects its press to the scenario dialog. The caller keeps the returned pointer and later
 * passes the button to FadeOutAndDestroy, after which that pointer must not be used.
 */
#include "map/screen/scenario_button.hpp"

#include "core/session/GameSession.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "quests/ScenarioDialog.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha::ScenarioButton {
namespace {

constexpr const char* ObjectName = "ScenarioButton";

}  // namespace

KSpriteButton* Create(bool transparent) {
    Gameplay* root = Gameplay::Instance();
    KSlicedSprite* panel = root != nullptr ? root->TopPanel() : nullptr;
    const GameSession* session = GameSession::Current();
    const Scenario* scenario = session != nullptr ? session->Scenario() : nullptr;
    // Either missing piece ends here with the same log line, so callers must be ready for null.
    if (panel == nullptr || scenario == nullptr) {
        platform::Log::Error("The world map's scenario button has no top panel to stand on");
        return nullptr;
    }
    auto& button = AddChildControl<KSpriteButton>(panel->Object(), ObjectName, {0, 0, 0});
    button.CollectionPath = Atlases::Gameplay;
    button.NormalSpritePath = "ScenarioTask";
    button.SetNormalColor(platform::Color::White());
    // Matches the normal colour, so disabling the button does not tint it.
    button.DisabledColor = platform::Color::White();
    button.SetText("");
    button.Load();
    if (transparent) {
        button.SetColor(Palette::WhiteTransparent);
    }
    const platform::Vector2 size = button.Size();
    // 10 units in from the visible right edge: the visible width alone is that edge only
    // where the visible area starts at 0, and put the button past it on a wider screen.
    const float x = Help::TargetScreenMax().x - size.x / 2 - 10;
    const float y = panel->Object().transform().Position().y - size.y / 2 + 10;
    // Sets the world position and not the local one, because x comes from the screen's edge and y
    // from the panel's world position.
    button.Object().transform().SetPosition({x, y, -10});
    // The press handler keeps a plain pointer to the scenario, which must therefore live as long
    // as the button can be pressed. Without a current dialog pool a press does nothing.
    button.OnPressed.Add([scenario](KButton&) {
        if (DialogsPool* pool = DialogsPool::Current()) {
            pool->ShowDialog(ScenarioDialog::Show(*scenario));
        }
    });
    return &button;
}

void FadeOutAndDestroy(KSpriteButton& button) {
    // The callback captures the scene object, which is what has to be destroyed, and not just the
    // button component on it.
    platform::SceneObject* object = &button.Object();
    Animations::ApplyColor(button, Palette::WhiteTransparent, 0, [object] { platform::Destroy(object); });
}

}  // namespace Alpha::ScenarioButton

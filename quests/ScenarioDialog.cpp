/*
 * Wraps the scenario panel in a dialog so that the pool can show it. The panel is a separate root
 * object held by a weak handle, so the two may disappear in either order, and the methods check
 * the handle before using it. Opening starts both together; closing waits for the panel and then
 * runs the base class's closing.
 */
#include "quests/ScenarioDialog.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/shell/ScenarioView.hpp"

namespace Alpha {

ScenarioDialog& ScenarioDialog::Show(const Scenario& scenario) {
    ScenarioDialog& dialog = platform::SceneObject::Create(ObjectName).AddComponent<ScenarioDialog>();
    dialog.Load(scenario);
    return dialog;
}

void ScenarioDialog::Load(const Scenario& scenario) {
    const platform::WeakHandle<ScenarioDialog> self(this);
    ScenarioView& view = ScenarioView::Load(scenario, [self] {
        if (ScenarioDialog* dialog = self.Get()) {
            dialog->InvokeClosing(DialogResult::Positive);
        }
    }, true);
    // The panel is not a child of the dialog, so it has to be put on the dialog layer itself.
    view.Object().SetLayerRecursively(LAYER);
    _view = platform::WeakHandle<ScenarioView>(&view);
    KGUI::Load();
}

void ScenarioDialog::AnimateIn() {
    if (ScenarioView* view = _view.Get()) {
        view->AnimateIn(false);
    }
    Dialog::AnimateIn();
}

void ScenarioDialog::FastAnimateIn() {
    if (ScenarioView* view = _view.Get()) {
        view->AnimateIn(false);
    }
    Dialog::FastAnimateIn();
}

void ScenarioDialog::AnimateOut(CloseBehavior afterClose) {
    FlyOut(false, afterClose);
}

void ScenarioDialog::FastAnimateOut(CloseBehavior afterClose) {
    FlyOut(true, afterClose);
}

// `fast` picks the base closing that follows; the panel's own flight is the same either way. With
// no panel left, the base closing runs at once.
void ScenarioDialog::FlyOut(bool fast, CloseBehavior afterClose) {
    ScenarioView* view = _view.Get();
    if (view == nullptr) {
        fast ? Dialog::FastAnimateOut(afterClose) : Dialog::AnimateOut(afterClose);
        return;
    }
    const platform::WeakHandle<ScenarioDialog> self(this);
    view->AnimateOut(false, [self, fast, afterClose] {
        if (ScenarioDialog* dialog = self.Get()) {
            // The qualified call goes past this class's overrides, which would lead back into
            // FlyOut().
            fast ? dialog->Dialog::FastAnimateOut(afterClose) : dialog->Dialog::AnimateOut(afterClose);
        }
    });
}

void ScenarioDialog::OnDestroy() {
    // A dialog that goes without closing (its scene left) takes its panel along.
    if (ScenarioView* view = _view.Get()) {
        platform::Destroy(&view->Object());
    }
    Dialog::OnDestroy();
}

}  // namespace Alpha

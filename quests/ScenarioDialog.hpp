#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/shell/Dialog.hpp"

namespace Alpha {

class Scenario;
class ScenarioView;

// The scenario's task during its game, opened from the world map's scenario button: the
// menu's scenario panel in its task form (name, picture, description, task with the turn
// limit, "ok"), flying in from the left and out to the right with the dialog. "ok" answers
// Positive; the back key the default answer.
class ScenarioDialog : public Dialog {
public:
    using Dialog::Load;
    static constexpr const char* ObjectName = "ScenarioDialog";

    // Built for the scenario (a row of the scenario table) and not shown: the caller hands
    // it to the dialog pool.
    static ScenarioDialog& Show(const Scenario& scenario);

    void AnimateIn() override;
    void FastAnimateIn() override;
    // The panel flies out first; the base closes when it has gone.
    void AnimateOut(CloseBehavior afterClose) override;
    void FastAnimateOut(CloseBehavior afterClose) override;

    // Its own root object, not the dialog's child; null once it has gone.
    ScenarioView* View() const { return _view.Get(); }

protected:
    void OnDestroy() override;

private:
    void Load(const Scenario& scenario);
    void FlyOut(bool fast, CloseBehavior afterClose);

    platform::WeakHandle<ScenarioView> _view;
};

}  // namespace Alpha

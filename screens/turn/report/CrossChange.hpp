#pragma once

#include <functional>
#include <memory>

namespace Alpha {

class ActionTransformTarget;
class FactionReport;

// A report row's change of reputation played cross by cross: a rise drops new crosses in
// one after another (the panel moving up for a gold line), a fall voids them from the end
// (the panel settling back once the gold line is gone), each counted on the row's counter.
// Crossing the danger zone recolours the crosses left in it and shows or removes the row's
// warning. Callbacks run from the row's crosses and panel, so they die with the row.
class CrossChange {
public:
    using Callback = std::function<void()>;

    explicit CrossChange(FactionReport& row) : _row(row) {}

    // From `old` crosses to `result`, after `delay`; `callback` runs when the last cross has
    // landed or gone.
    void Rise(int old, int result, float delay, Callback callback);
    void Fall(int old, int result, float delay, Callback callback);
    // The panel's own actions stop with the row.
    void Stop();

private:
    void MovePanel(float by, float delay, Callback then = {});
    void ShowDanger(int result, float delay);
    void LeaveDanger(float delay);
    ActionTransformTarget& PanelTarget();

    FactionReport& _row;
    std::shared_ptr<ActionTransformTarget> _panelTarget;
};

}  // namespace Alpha

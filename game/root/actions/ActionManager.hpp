#pragma once

#include "game/root/actions/Action.hpp"
#include "game/root/actions/IActionTarget.hpp"
#include "game/root/actions/MutableList.hpp"

#include <memory>

namespace Alpha {

// The one scheduler of running actions, owned by the root controller (SceneController)
// and stepped once per frame with the scaled frame seconds. One entry per target that has
// running actions, in the order the targets got their first action; within an entry the
// actions in run order. Targets are found by identity.
//
// Callbacks run from inside Update may run, stop and stop-all freely, on any target, their
// own included (MutableList keeps the walk correct): an action run during Update on a
// visited or later target is stepped later in the same pass.
class ActionManager {
public:
    struct Entry {
        IActionTarget* Target = nullptr;
        // Keeps a wrapper target alive while it has running actions (null for components,
        // which stop their actions when they are destroyed).
        std::shared_ptr<const void> Owner;
        MutableList<std::shared_ptr<Action>> Actions;

        void Clear();
    };

    ActionManager();

    // Appends the action to the target's entry (made when missing) and starts it at once, so
    // its start values are read now. When Start raises, the action is taken out again and
    // the error reaches the caller.
    void AddAction(IActionTarget& target, std::shared_ptr<Action> action, std::shared_ptr<const void> owner = {});
    void RemoveAction(IActionTarget& target, const Action& action);
    // The first action of the target, in run order, whose Tag matches.
    void RemoveAction(IActionTarget& target, int actionTag);
    // Stops every action of the target in run order and drops its entry.
    void RemoveTarget(IActionTarget& target);

    // Steps every action once; an action that is done is stopped and removed in the same
    // frame, after its last Update. A target that no longer Exists is dropped unstepped. An
    // action whose step raises is logged, stopped and removed; the others go on.
    // Allocates nothing and copies no list.
    void Update(float dt);

    int TargetCount() const { return _entries.Count(); }
    // Running actions of the target (0 when it has no entry).
    int ActionCount(const IActionTarget& target) const;

private:
    int FindEntry(const IActionTarget* target) const;
    int FindAction(int entryIdx, const Action& action) const;
    int FindAction(int entryIdx, int tag) const;
    void RemoveAction(int entryIdx, int actionIdx);
    void RemoveAction(const IActionTarget* target, const Action& action);

    MutableList<std::shared_ptr<Entry>> _entries;
};

}  // namespace Alpha

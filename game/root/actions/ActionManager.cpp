/*
 * Keeps running actions grouped by target and steps them on each Update. Adding finds or makes the
 * target's entry, appends the action and then starts it; removal stops an action before it leaves
 * the list, and an entry goes with its last action. Callbacks can change both lists during the
 * walk, so shared handles hold the entry and action being worked on.
 */
#include "game/root/actions/ActionManager.hpp"

#include "platform/io/Log.hpp"

#include <exception>

namespace Alpha {

void ActionManager::Entry::Clear() {
    Actions.Clear();
    // A null Target marks the entry as dropped. It is cleared before Owner, whose release may
    // destroy the target.
    Target = nullptr;
    Owner.reset();
}

ActionManager::ActionManager() {
    _entries.Reserve(64);
}

int ActionManager::FindEntry(const IActionTarget* target) const {
    // Null is turned away before the search because a cleared entry also has a null Target and
    // would match.
    if (target == nullptr) {
        return -1;
    }
    return _entries.FindIndex([target](const std::shared_ptr<Entry>& entry) { return entry->Target == target; });
}

// Needs a valid entry index and compares addresses, so two actions with equal settings stay
// distinct.
int ActionManager::FindAction(int entryIdx, const Action& action) const {
    return _entries[entryIdx]->Actions.FindIndex(
        [&action](const std::shared_ptr<Action>& candidate) { return candidate.get() == &action; });
}

int ActionManager::FindAction(int entryIdx, int tag) const {
    return _entries[entryIdx]->Actions.FindIndex(
        [tag](const std::shared_ptr<Action>& candidate) { return candidate->Tag == tag; });
}

void ActionManager::AddAction(IActionTarget& target, std::shared_ptr<Action> action, std::shared_ptr<const void> owner) {
    int entryIdx = FindEntry(&target);
    if (entryIdx < 0) {
        auto entry = std::make_shared<Entry>();
        entry->Target = &target;
        // The owner is stored only when the entry is made; later calls for the same target leave
        // the first one in place.
        entry->Owner = std::move(owner);
        _entries.Add(std::move(entry));
        entryIdx = _entries.Count() - 1;
    }
    Action& started = *action;
    // Listed before Start runs, so code reached from Start can already find the action; a throw
    // must therefore undo the listing.
    _entries[entryIdx]->Actions.Add(std::move(action));
    try {
        started.Start(target);
    } catch (...) {
        // Left in the list, a half-started action would be stepped from the next frame on.
        RemoveAction(&target, started);
        throw;
    }
}

void ActionManager::RemoveAction(IActionTarget& target, const Action& action) {
    RemoveAction(&target, action);
}

void ActionManager::RemoveAction(const IActionTarget* target, const Action& action) {
    const int entryIdx = FindEntry(target);
    if (entryIdx < 0) {
        return;
    }
    const int actionIdx = FindAction(entryIdx, action);
    if (actionIdx >= 0) {
        RemoveAction(entryIdx, actionIdx);
    }
}

void ActionManager::RemoveAction(IActionTarget& target, int actionTag) {
    const int entryIdx = FindEntry(&target);
    if (entryIdx < 0) {
        return;
    }
    const int actionIdx = FindAction(entryIdx, actionTag);
    if (actionIdx >= 0) {
        RemoveAction(entryIdx, actionIdx);
    }
}

void ActionManager::RemoveAction(int entryIdx, int actionIdx) {
    // Held here: the stop may release the last other reference to the entry.
    const std::shared_ptr<Entry> entry = _entries[entryIdx];
    entry->Actions[actionIdx]->Stop();
    entry->Actions.RemoveAt(actionIdx);
    // An entry left empty is dropped, so the target's next action makes a new one at the end of
    // the order.
    if (entry->Actions.Count() == 0) {
        entry->Clear();
        _entries.RemoveAt(entryIdx);
    }
}

void ActionManager::RemoveTarget(IActionTarget& target) {
    const int entryIdx = FindEntry(&target);
    if (entryIdx < 0) {
        return;
    }
    const std::shared_ptr<Entry> entry = _entries[entryIdx];
    // Count is read afresh on each pass, so an action appended to this entry by a Stop is stopped
    // as well.
    for (int i = 0; i < entry->Actions.Count(); ++i) {
        entry->Actions[i]->Stop();
    }
    entry->Clear();
    _entries.RemoveAt(entryIdx);
}

int ActionManager::ActionCount(const IActionTarget& target) const {
    const int entryIdx = FindEntry(&target);
    return entryIdx < 0 ? 0 : _entries[entryIdx]->Actions.Count();
}

void ActionManager::Update(float dt) {
    if (_entries.Count() == 0) {
        return;
    }
    // Local handles keep the entry and the action alive while callbacks remove them.
    std::shared_ptr<Entry> entry;
    std::shared_ptr<Action> action;
    _entries.BeginEnum();
    while (_entries.NextItem(entry)) {
        // A cleared entry has a null Target, which must be tested before Exists is called through
        // it.
        if (entry->Target != nullptr && !entry->Target->Exists()) {
            RemoveTarget(*entry->Target);
            continue;
        }
        entry->Actions.BeginEnum();
        while (entry->Actions.NextItem(action)) {
            try {
                action->Step(dt);
            } catch (const std::exception& error) {
                platform::Log::Exception(error);
                // The pointer overload is needed here: the step may have cleared the entry, and a
                // null Target then simply finds nothing.
                RemoveAction(entry->Target, *action);
                continue;
            }
            // A callback that stopped all of this target's actions has cleared the entry,
            // so the stepped action is not found and not stopped twice.
            if (action->isDone()) {
                RemoveAction(entry->Target, *action);
            }
        }
        entry->Actions.EndEnum();
    }
    _entries.EndEnum();
}

}  // namespace Alpha

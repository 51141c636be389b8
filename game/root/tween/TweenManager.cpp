/*
 * Keeps the running tweens grouped by target and advances them once per Update. AddTween files a
 * tween under its target and starts it; Update then steps it until it reports Done, raises, or is
 * removed by a callback. Removal goes through the two index-based helpers, which stop the tween,
 * mark its entry and take it off the list. Indices are looked up anew for each call, since a
 * removal shifts the ones behind it.
 */
#include "game/root/tween/TweenManager.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"

#include <exception>

namespace Tween {

namespace {

// Holds the manager in a pointer rather than as a plain static object, so ResetInstance can
// destroy it and the next Instance call builds another.
std::unique_ptr<TweenManager>& Shared() {
    static std::unique_ptr<TweenManager> manager;
    return manager;
}

}  // namespace

// Update or a removal may still hold the entry after it has left _targets; emptying it leaves such
// a holder no tween and no target to work on.
void TweenManager::TargetEntry::Clear() {
    Tweens.Clear();
    Target = nullptr;
    Component.Reset();
}

TweenManager::TweenManager() {
    _targets.Reserve(64);
}

TweenManager& TweenManager::Instance() {
    std::unique_ptr<TweenManager>& manager = Shared();
    if (!manager) {
        // The constructor is private, so std::make_unique could not call it.
        manager.reset(new TweenManager());
    }
    return *manager;
}

void TweenManager::ResetInstance() {
    Shared().reset();
}

// Gives a negative index when the target has no entry. Null is answered up front, so it can't
// match an entry whose Target was cleared.
int TweenManager::IndexOfTargetEntry(const ITarget* target) const {
    if (target == nullptr) {
        return -1;
    }
    return _targets.FindIndex([target](const std::shared_ptr<TargetEntry>& entry) { return entry->Target == target; });
}

// Compares addresses, so an equal but separate tween object does not match. The index passed in
// must be valid.
int TweenManager::IndexOfTweenEntry(int targetEntryIdx, const BaseTween& tween) const {
    return _targets[targetEntryIdx]->Tweens.FindIndex(
        [&tween](const std::shared_ptr<TweenEntry>& entry) { return entry->Tween.get() == &tween; });
}

int TweenManager::IndexOfTweenEntry(int targetEntryIdx, int tag) const {
    return _targets[targetEntryIdx]->Tweens.FindIndex(
        [tag](const std::shared_ptr<TweenEntry>& entry) { return entry->Tween->Tag == tag; });
}

void TweenManager::AddTween(ITarget& target, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    int targetIdx = IndexOfTargetEntry(&target);
    if (targetIdx < 0) {
        auto entry = std::make_shared<TargetEntry>();
        entry->Target = &target;
        entry->Component = &target.TargetComponent();
        _targets.Add(std::move(entry));
        targetIdx = _targets.Count() - 1;
    }
    // Default is resolved once, here. Changing IgnoreTimeScaleByDefault later leaves running
    // tweens on their clock, and since a stored mode is never Default, ModeOf can use that value
    // for "not running".
    if (timeMode == TimeMode::Default) {
        timeMode = IgnoreTimeScaleByDefault ? TimeMode::UnscaledTime : TimeMode::ScaledTime;
    }
    // Taken before the move below empties the pointer; the tween object itself stays where it is.
    BaseTween& started = *tween;
    _targets[targetIdx]->Tweens.Add(std::make_shared<TweenEntry>(TweenEntry{std::move(tween), timeMode, false}));
    try {
        started.Start(target);
    } catch (...) {
        // Left in, a half-started tween would be stepped from the next frame on.
        RemoveTween(target, started);
        throw;
    }
}

void TweenManager::RemoveTween(ITarget& target, const BaseTween& tween) {
    const int targetIdx = IndexOfTargetEntry(&target);
    if (targetIdx < 0) {
        return;
    }
    const int tweenIdx = IndexOfTweenEntry(targetIdx, tween);
    if (tweenIdx >= 0) {
        RemoveTween(targetIdx, tweenIdx);
    }
}

void TweenManager::RemoveTween(ITarget& target, int tweenTag) {
    const int targetIdx = IndexOfTargetEntry(&target);
    if (targetIdx < 0) {
        return;
    }
    const int tweenIdx = IndexOfTweenEntry(targetIdx, tweenTag);
    if (tweenIdx >= 0) {
        RemoveTween(targetIdx, tweenIdx);
    }
}

void TweenManager::RemoveTween(int targetEntryIdx, int tweenIdx) {
    // A copy of the handle, not a reference: RemoveAt on _targets drops the list's own hold on the
    // entry.
    const std::shared_ptr<TargetEntry> entry = _targets[targetEntryIdx];
    TweenEntry& tween = *entry->Tweens[tweenIdx];
    tween.Tween->Stop();
    // Must come before RemoveAt, which may release the last hold on this tween entry. Update reads
    // the flag through its own handle after Step returns.
    tween.Removed = true;
    entry->Tweens.RemoveAt(tweenIdx);
    // A target stays listed only while it has tweens, so TargetCount does not count idle ones.
    if (entry->Tweens.Count() == 0) {
        entry->Clear();
        _targets.RemoveAt(targetEntryIdx);
    }
}

void TweenManager::RemoveTarget(ITarget& target) {
    const int targetIdx = IndexOfTargetEntry(&target);
    if (targetIdx >= 0) {
        RemoveTargetAt(targetIdx);
    }
}

// Marks each tween as well as stopping it. If a tween's callback calls StopAllTweens during its
// own Step, Update sees Removed and does not try to remove it a second time.
void TweenManager::RemoveTargetAt(int targetEntryIdx) {
    // Only the tweens are touched: the target itself may be a destroyed component.
    const std::shared_ptr<TargetEntry> entry = _targets[targetEntryIdx];
    for (int i = 0; i < entry->Tweens.Count(); ++i) {
        entry->Tweens[i]->Tween->Stop();
        entry->Tweens[i]->Removed = true;
    }
    entry->Clear();
    _targets.RemoveAt(targetEntryIdx);
}

int TweenManager::TweenCount(const ITarget& target) const {
    const int targetIdx = IndexOfTargetEntry(&target);
    return targetIdx < 0 ? 0 : _targets[targetIdx]->Tweens.Count();
}

TimeMode TweenManager::ModeOf(const ITarget& target, const BaseTween& tween) const {
    const int targetIdx = IndexOfTargetEntry(&target);
    const int tweenIdx = targetIdx < 0 ? -1 : IndexOfTweenEntry(targetIdx, tween);
    return tweenIdx < 0 ? TimeMode::Default : _targets[targetIdx]->Tweens[tweenIdx]->Mode;
}

void TweenManager::Update() {
    if (_targets.Count() == 0) {
        return;
    }
    // Both times are read once, so all tweens of this pass advance by the same frame.
    const platform::Time& time = platform::Engine::Get().Time();
    const float scaled = time.DeltaTime();
    const float unscaled = time.UnscaledDeltaTime();
    // Local handles keep the entries alive while callbacks remove them.
    std::shared_ptr<TargetEntry> target;
    std::shared_ptr<TweenEntry> tween;
    _targets.BeginEnum();
    while (_targets.NextItem(target)) {
        if (target->Target == nullptr || target->Component.Get() == nullptr) {
            RemoveTargetAt(_targets.CurrentIndex());
            continue;
        }
        target->Tweens.BeginEnum();
        while (target->Tweens.NextItem(tween)) {
            try {
                tween->Tween->Step(tween->Mode == TimeMode::UnscaledTime ? unscaled : scaled);
                // A tween removed during its own Step is no longer in the list, so CurrentIndex
                // can't refer to it and must not be used to remove it.
                if (tween->Tween->Done() && !tween->Removed) {
                    RemoveTween(_targets.CurrentIndex(), target->Tweens.CurrentIndex());
                }
            } catch (const std::exception& error) {
                if (!tween->Removed) {
                    RemoveTween(_targets.CurrentIndex(), target->Tweens.CurrentIndex());
                }
                platform::Log::Exception(error);
                // Leaves only the inner walk: EndEnum below still runs, and the outer loop goes on
                // to the next target.
                break;
            }
        }
        target->Tweens.EndEnum();
    }
    _targets.EndEnum();
}

}  // namespace Tween

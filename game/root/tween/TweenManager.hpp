#pragma once

#include "game/root/actions/MutableList.hpp"
#include "game/root/tween/BaseTween.hpp"
#include "game/root/tween/ITarget.hpp"
#include "game/root/tween/TimeMode.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <memory>

namespace Tween {

// The one scheduler of running tweens: a plain object made on first use. The framework's
// per-frame object steps it once a frame; each tween with the scaled or the unscaled frame
// seconds, as chosen when it was run. One entry per target with running tweens, in the
// order the targets got their first tween; within it the tweens in run order. Targets are
// found by identity and watched through a weak handle to their component: a target whose
// component was destroyed is dropped at the next Update, its tweens stopped, none stepped.
//
// Callbacks run from inside Update may run and stop tweens on any target, their own
// included (the live-cursor lists keep the walk correct). A tween whose Step or Done
// raises is stopped and removed, logged as an exception, and the rest of its target's
// tweens wait for the next frame; other targets step as usual.
class TweenManager {
public:
    struct TweenEntry {
        std::shared_ptr<BaseTween> Tween;
        TimeMode Mode = TimeMode::ScaledTime;
        // Set when the manager stops and removes the tween, so one removed from inside its
        // own step is not removed again.
        bool Removed = false;
    };
    struct TargetEntry {
        ITarget* Target = nullptr;
        platform::WeakHandle<platform::Component> Component;
        Alpha::MutableList<std::shared_ptr<TweenEntry>> Tweens;

        void Clear();
    };

    static TweenManager& Instance();
    // Replaces the one manager with a fresh one (tests, a new engine run).
    static void ResetInstance();

    // How Default is resolved: true gives UnscaledTime. Nothing in the game sets it.
    bool IgnoreTimeScaleByDefault = false;

    // Appends the tween to the target's entry (made when missing) and starts it at once, so
    // its start values are read now. When Start raises, the tween is taken out again and
    // the error reaches the caller.
    void AddTween(ITarget& target, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default);
    void RemoveTween(ITarget& target, const BaseTween& tween);
    // The first tween of the target, in run order, whose Tag matches.
    void RemoveTween(ITarget& target, int tweenTag);
    void RemoveTarget(ITarget& target);

    // Steps every tween once with the engine's frame times. Allocates nothing, copies no
    // list.
    void Update();

    int TargetCount() const { return _targets.Count(); }
    // Running tweens of the target (0 when it has no entry).
    int TweenCount(const ITarget& target) const;
    // The clock of a running tween; Default when it is not running on that target.
    TimeMode ModeOf(const ITarget& target, const BaseTween& tween) const;

private:
    TweenManager();

    int IndexOfTargetEntry(const ITarget* target) const;
    int IndexOfTweenEntry(int targetEntryIdx, const BaseTween& tween) const;
    int IndexOfTweenEntry(int targetEntryIdx, int tag) const;
    void RemoveTween(int targetEntryIdx, int tweenIdx);
    void RemoveTargetAt(int targetEntryIdx);

    Alpha::MutableList<std::shared_ptr<TargetEntry>> _targets;
};

}  // namespace Tween

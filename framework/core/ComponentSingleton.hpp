#pragma once

#include "framework/core/SceneSingletonImpl.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <atomic>
#include <mutex>
#include <string_view>

namespace Ostra {

// The per-type state and the find-or-create step shared by SceneSingleton and
// AssetSingleton: the registered T, a lock around the search and the creation, and the
// quitting flag that the destruction of any T raises for the rest of the run.
template <class T>
class ComponentSingleton : public SceneSingletonImpl {
public:
    // Tests start each case from a run in which no T was made or destroyed.
    static void ResetSingleton() {
        _instance.Reset();
        applicationIsQuitting = false;
    }

protected:
    // A subclass that overrides OnDestroy calls this one.
    void OnDestroy() override { applicationIsQuitting = true; }

    static bool IsQuitting() { return applicationIsQuitting; }

    // The registered T; else the one in the loaded scenes (FindExisting's logs); else the
    // one `create` makes.
    template <class Create>
    static T* FindOrCreate(std::string_view duplicateMessage, std::string_view foundPrefix, Create create) {
        // Recursive: creating the instance runs its Awake and Init, which may ask again.
        std::lock_guard lock(_lock);
        if (!_instance) {
            _instance = FindExisting<T>(duplicateMessage, foundPrefix);
        }
        if (!_instance) {
            _instance = create();
        }
        return _instance.Get();
    }

private:
    static inline platform::WeakHandle<T> _instance;
    static inline std::recursive_mutex _lock;
    // Read before the lock is taken, possibly from another thread.
    static inline std::atomic<bool> applicationIsQuitting = false;
};

}  // namespace Ostra

#pragma once

#include "game/root/SceneComponent.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <vector>

namespace Alpha {

class IBackCatcher;

// Routes the back key (the Escape key code) to the newest registered catcher, and only to
// it. Lives on its own persistent object "BackButtonHelper"; a second helper destroys its
// own object. Catchers add themselves when built and free themselves when destroyed or
// hidden; a catcher destroyed without freeing itself must free itself in its destructor.
class BackButtonHelper : public SceneComponent {
public:
    static constexpr const char* ObjectName = "BackButtonHelper";

    // The registered helper; else one found in the loaded scenes; else a new object with
    // the component. Null only without a running engine.
    static BackButtonHelper* Instance();
    // The registered helper without making one (for leaving it while objects go away).
    static BackButtonHelper* Existing() { return s_instance.Get(); }
    // Forgets the registered helper, for tests and a new engine run.
    static void Reset();

    // Duplicates are allowed; each Free removes one entry.
    void Add(IBackCatcher* catcher);
    void Free(IBackCatcher* catcher);
    // Asks the newest catcher for its action and runs it; an empty action swallows the key.
    // Null entries at the end are dropped first.
    void InvokeNextCatcher();

    const std::vector<IBackCatcher*>& Catchers() const { return _catchers; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline platform::WeakHandle<BackButtonHelper> s_instance;

    std::vector<IBackCatcher*> _catchers;
};

}  // namespace Alpha

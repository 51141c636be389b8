/*
 * Closes wait screens whose scenes may still be loading. The out transition starts without a
 * scene; when the in transition completes, a handler binds it to the one that was loaded. Update
 * leaves a closing waiter alone until that binding makes SceneLoaded true, then passes it to the
 * scene manager.
 */
#include "framework/core/scenes/WaitScreen.hpp"

#include "framework/core/EngineClassesExtensions.hpp"
#include "framework/core/scenes/RootObject.hpp"

namespace Ostra {

// The pointer aims into the vector and may be stale once a waiter is added or removed.
WaitScreen::Intention* WaitScreen::FindWaiter(std::type_index type) {
    for (Intention& waiter : _activeWaiters) {
        if (waiter.Type == type) {
            return &waiter;
        }
    }
    return nullptr;
}

void WaitScreen::BindOutOnLoad(Intention& intention) {
    const std::weak_ptr<SceneTransition> out = intention.OutTransition;
    intention.InTransition->Completed.Add([out](platform::Scene* scene) {
        const std::shared_ptr<SceneTransition> transition = out.lock();
        if (!transition || scene == nullptr) {
            return;
        }
        if (RootObject* root = EngineClassesExtensions::GetRootComponent<RootObject>(scene)) {
            transition->BindRootComponent(*root);
        } else {
            transition->BindScene(*scene);
        }
        transition->SceneName = scene->Name();
    });
}

void WaitScreen::Update() {
    SceneManager* manager = SceneManager::Instance();
    for (std::size_t i = 0; i < _activeWaiters.size();) {
        Intention& waiter = _activeWaiters[i];
        if (waiter.Closing && waiter.OutTransition->SceneLoaded()) {
            // Copied out first, since the erase ends the use of the waiter reference.
            const std::shared_ptr<SceneTransition> out = waiter.OutTransition;
            _activeWaiters.erase(_activeWaiters.begin() + static_cast<std::ptrdiff_t>(i));
            if (manager != nullptr) {
                manager->UnloadScene(out);
            }
            continue;
        }
        ++i;
    }
}

}  // namespace Ostra

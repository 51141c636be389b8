#pragma once

#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/scenes/SceneScreen.hpp"
#include "framework/core/scenes/SceneTransition.hpp"
#include "framework/core/scenes/scene_name.hpp"

#include <memory>
#include <typeindex>
#include <vector>

namespace Ostra {

// A typed overlay screen (a spinner over a long operation): Show<TScreen, TIn, TOut> opens
// the scene of the screen type once, however often it is asked; Hide<TScreen> marks it for
// closing, and it is unloaded as soon as its scene has loaded. The waiters are shared by all
// wait screens; each wait screen in the loaded scenes walks them every frame. Its canvas
// stands at plane distance -30 in front of the world camera.
class WaitScreen : public SceneScreen {
public:
    struct Intention {
        std::type_index Type;
        std::shared_ptr<SceneTransition> InTransition;
        std::shared_ptr<SceneTransition> OutTransition;
        bool Closing = false;
    };

    // The scene comes from the screen type's SceneName (see scene_name.hpp);
    // NotImplementedError when it has none.
    template <class TScreen, class TIn, class TOut>
    static Intention MakeIntention() {
        const std::string sceneName = SceneNameOf<TScreen>();
        Intention intention{typeid(TScreen), std::make_shared<TIn>(), std::make_shared<TOut>(), false};
        intention.InTransition->SceneName = sceneName;
        BindOutOnLoad(intention);
        return intention;
    }

    template <class TScreen, class TIn, class TOut>
    static void Show() {
        if (FindWaiter(typeid(TScreen)) != nullptr) {
            return;
        }
        Intention intention = MakeIntention<TScreen, TIn, TOut>();
        if (SceneManager* manager = SceneManager::Instance()) {
            manager->LoadScene(intention.InTransition);
        }
        _activeWaiters.push_back(std::move(intention));
    }

    template <class TScreen>
    static void Hide() {
        if (Intention* waiter = FindWaiter(typeid(TScreen))) {
            waiter->Closing = true;
        }
    }

    static const std::vector<Intention>& ActiveWaiters() { return _activeWaiters; }
    static void ResetWaiters() { _activeWaiters.clear(); }

protected:
    void Update() override;
    float PlaneDistance() const override { return -30.0f; }

private:
    static Intention* FindWaiter(std::type_index type);
    static void BindOutOnLoad(Intention& intention);

    static inline std::vector<Intention> _activeWaiters;
};

}  // namespace Ostra

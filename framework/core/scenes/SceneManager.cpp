/*
 * Runs the active transitions and keeps the history of opened roots. The Load, Unload, Hide and
 * Show calls queue a transition in Loading; Update then steps it each frame, and the pass after it
 * reports Finished removes it and raises Completed. The real unloading or deactivation hangs on
 * that event as a handler, so it comes after the out animation. A freshly loaded scene is renamed
 * in between, which is also when its root gets its data and joins the history.
 */
#include "framework/core/scenes/SceneManager.hpp"

#include "framework/core/scenes/RootObject.hpp"
#include "framework/core/scenes/SceneTransition.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace Ostra {

SceneManager* SceneManager::Instance() {
    if (!_instance) {
        _instance = FrameworkGame::InitSingleton<SceneManager>();
    }
    return _instance.Get();
}

void SceneManager::Awake() {
    // Assets that the unloaded scene alone used go with it: the resource cache is asked to
    // drop what nothing holds.
    _unloadedToken = platform::Engine::Get().Scenes().SceneUnloaded.Add(
        [](platform::Scene&) { platform::Engine::Get().Resources().UnloadUnusedAssets(); });
}

void SceneManager::OnDestroy() {
    if (platform::Engine* engine = platform::Engine::Current()) {
        engine->Scenes().SceneUnloaded.Remove(_unloadedToken);
    }
}

void SceneManager::LoadScene(const std::shared_ptr<SceneTransition>& inTransition) {
    if (inTransition->SceneName.empty()) {
        platform::Log::Error("Scene Manager: Trying to open a scene with empty name!");
        return;
    }
    _activeTransitions.push_back(inTransition);
    inTransition->State = SceneTransition::TransitionState::Loading;
    inTransition->LoadingOperation =
        platform::Engine::Get().Scenes().LoadSceneAsync(inTransition->SceneName, platform::LoadSceneMode::Additive);
}

void SceneManager::UnloadScene(const std::shared_ptr<SceneTransition>& outTransition) {
    if (!outTransition->SceneLoaded()) {
        platform::Log::Error("Scene Manager: Trying to unload not loaded scene (" + outTransition->SceneName + ")!");
        return;
    }
    _activeTransitions.push_back(outTransition);
    // Makes a reused transition run its start work again: touch off, sound, animator on.
    outTransition->Started = false;
    outTransition->State = SceneTransition::TransitionState::Loading;
    // The handler is stored in the transition itself; a shared pointer here would be a cycle that
    // keeps it alive for good.
    const std::weak_ptr<SceneTransition> weak = outTransition;
    // Handlers stay on transitions that may outlive this manager: they hold it weakly.
    outTransition->Completed.Add([self = platform::WeakHandle<SceneManager>(this), weak](platform::Scene* scene) {
        const std::shared_ptr<SceneTransition> transition = weak.lock();
        if (SceneManager* manager = self.Get(); manager != nullptr && transition) {
            if (const RootObject* root = transition->Root()) {
                manager->Forget(*root);
            }
        }
        // Needs no manager, so the scene is still unloaded when the manager has gone; only the
        // history entry depends on it.
        if (scene != nullptr && scene->IsLoaded()) {
            platform::Engine::Get().Scenes().UnloadSceneAsync(*scene);
        }
    });
}

void SceneManager::HideScene(RootObject& root, const std::shared_ptr<SceneTransition>& outTransition) {
    _activeTransitions.push_back(outTransition);
    outTransition->Started = false;
    outTransition->State = SceneTransition::TransitionState::Loading;
    const platform::WeakHandle<RootObject> hidden = &root;
    outTransition->Completed.Add([hidden](platform::Scene*) {
        if (RootObject* target = hidden.Get()) {
            target->Object().SetActive(false);
        }
    });
    outTransition->BindRootComponent(root);
}

void SceneManager::ShowScene(RootObject& root, const std::shared_ptr<SceneTransition>& inTransition) {
    _activeTransitions.push_back(inTransition);
    inTransition->Started = false;
    inTransition->State = SceneTransition::TransitionState::Loading;
    inTransition->BindRootComponent(root);
    root.Object().SetActive(true);
}

void SceneManager::SwitchScene(const std::shared_ptr<SceneTransition>& outTransition,
                               const std::shared_ptr<SceneTransition>& inTransition, TransitionType type) {
    switch (type) {
        case TransitionType::SameTime:
            UnloadScene(outTransition);
            LoadScene(inTransition);
            break;
        case TransitionType::Sequentially:
            // UnloadScene refuses a scene that is not loaded; this handler then does not run, and
            // the new scene is not loaded either.
            outTransition->Completed.Add([self = platform::WeakHandle<SceneManager>(this), inTransition](platform::Scene*) {
                if (SceneManager* manager = self.Get()) {
                    manager->LoadScene(inTransition);
                }
            });
            UnloadScene(outTransition);
            break;
        case TransitionType::LoadNewFirst:
            inTransition->Completed.Add([self = platform::WeakHandle<SceneManager>(this), outTransition](platform::Scene*) {
                if (SceneManager* manager = self.Get()) {
                    manager->UnloadScene(outTransition);
                }
            });
            LoadScene(inTransition);
            break;
    }
}

std::vector<RootObject*> SceneManager::History() const {
    std::vector<RootObject*> roots;
    for (const auto& root : _history) {
        roots.push_back(root.Get());
    }
    return roots;
}

void SceneManager::Forget(const RootObject& root) {
    std::erase_if(_history, [&root](const platform::WeakHandle<RootObject>& entry) { return entry.Get() == &root; });
}

void SceneManager::Update() {
    // Walked by index with the size read anew, because Completed handlers may queue further
    // transitions, which are then reached in this same pass. After an erase the index stays put,
    // as the next element has moved into its place.
    for (std::size_t i = 0; i < _activeTransitions.size();) {
        // This copy keeps the transition alive through its handlers once the list has let go of
        // it.
        const std::shared_ptr<SceneTransition> transition = _activeTransitions[i];
        if (transition->State == SceneTransition::TransitionState::Finished) {
            if (RootObject* root = transition->Root()) {
                if (platform::Animator* animator = root->Animator.Get(); animator != nullptr && root->DisableAnimator) {
                    animator->SetEnabled(false);
                }
            }
            // Dropped before the handlers run: they may hand the same transition back.
            _activeTransitions.erase(_activeTransitions.begin() + static_cast<std::ptrdiff_t>(i));
            transition->OnCompleted(transition->Scene());
            continue;
        }
        transition->Step();
        // Must follow the step at once: a transition that has just become Finished is not stepped
        // again, and its Completed handlers should get the renamed scene.
        if (transition->LoadingOperation && !transition->SceneRenamed && transition->SceneLoaded()) {
            Rename(*transition);
        }
        ++i;
    }

    FrameworkGame* game = FrameworkGame::Instance();
    // A transition with DisableTouch switches touch off when it starts, and Escape is ignored for
    // as long as touch is off.
    if (platform::Keyboard::Instance().GetKeyDown(platform::KeyCode::Escape) && game != nullptr &&
        game->ActiveTouch() && !_history.empty()) {
        TryInvokeHistoryBackAction(1);
    }
}

void SceneManager::Rename(SceneTransition& transition) {
    platform::SceneManager& scenes = platform::Engine::Get().Scenes();
    std::string name;
    // With "Shop_01" and "Shop_03" loaded, a transition for "Shop" tries 01, finds it taken, and
    // settles on "Shop_02".
    for (int n = 1;; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d", n);
        name = transition.SceneName + "_" + number;
        if (scenes.GetSceneByName(name) == nullptr) {
            break;
        }
    }
    transition.SceneName = name;
    platform::Scene& renamed = scenes.CreateScene(name);
    // The merge reads the loaded scene through the transition, so it has to precede BindScene,
    // which points that handle at the new one.
    scenes.MergeScenes(*transition.Scene(), renamed);
    transition.BindScene(renamed);
    transition.SceneRenamed = true;
    // Called only now, so the root's OnLoaded already sees the final scene name.
    transition.OnLoaded(&renamed);
    if (RootObject* root = transition.Root()) {
        _history.emplace_back(root);
    }
}

void SceneManager::TryInvokeHistoryBackAction(std::size_t depth) {
    // A back handler may unload roots at once (UnloadAll), so the size is read anew each time.
    const auto entry = [this](std::size_t fromEnd) {
        // Counts from the newest: of 3 roots, 1 gives index 2 and 3 gives index 0.
        return fromEnd <= _history.size() ? _history[_history.size() - fromEnd].Get() : nullptr;
    };
    if (depth == 0 || depth > _history.size()) {
        return;
    }
    if (RootObject* root = entry(depth)) {
        root->OnBackButtonPressed();
    }
    // Each handler must ask anew for the key to go on, since the flag is cleared before the next
    // one runs. With 3 roots and depth 1, index 2 runs first, then index 1 if it asked, then index
    // 0 if that one asked too. An entry met here whose root has gone cannot ask, which ends the
    // walk.
    while (InvokeBackActionThrough && _history.size() > depth) {
        InvokeBackActionThrough = false;
        ++depth;
        if (RootObject* root = entry(depth)) {
            root->OnBackButtonPressed();
        }
    }
    InvokeBackActionThrough = false;
}

}  // namespace Ostra

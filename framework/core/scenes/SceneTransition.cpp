/*
 * Carries out the work transitions share: the start effects, finding the loaded scene and its
 * root, and handing the root its data. Step resolves the scene by name and then the root from it,
 * unless a binding has already supplied them; it leaves State alone, which is for subclasses and
 * the scene manager to set. The scene and root are held weakly, so both can turn null between
 * steps.
 */
#include "framework/core/scenes/SceneTransition.hpp"

#include "framework/core/EngineClassesExtensions.hpp"
#include "framework/core/FrameworkGame.hpp"
#include "framework/core/scenes/RootObject.hpp"
#include "framework/core/sound/SoundManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/engine/AsyncOperation.hpp"
#include "platform/engine/Engine.hpp"

namespace Ostra {

namespace {

void SwitchTouchOn(platform::Scene*) {
    if (FrameworkGame* game = FrameworkGame::Instance()) {
        game->SetActiveTouch(true);
    }
}

void SetAnimatorEnabled(RootObject* root, bool enabled) {
    if (root != nullptr) {
        if (platform::Animator* animator = root->Animator.Get()) {
            animator->SetEnabled(enabled);
        }
    }
}

}  // namespace

SceneTransition::SceneTransition() {
    Completed.Add(SwitchTouchOn);
}

SceneTransition::SceneTransition(std::string sceneName, std::any data, SceneLoadedHandler onCompleted,
                                 const std::string& sfx, bool disableTouch)
    : SceneTransition() {
    SceneName = std::move(sceneName);
    if (onCompleted) {
        Completed.Add(std::move(onCompleted));
    }
    Data = std::move(data);
    DisableTouch = disableTouch;
    if (!sfx.empty()) {
        Sfx = SoundManager::GetClip(sfx);
    }
}

SceneTransition::SceneTransition(platform::Scene& scene, SceneLoadedHandler onCompleted, const std::string& sfx,
                                 bool disableTouch)
    : SceneTransition(scene.Name(), {}, std::move(onCompleted), sfx, disableTouch) {
    _scene = &scene;
    _root = EngineClassesExtensions::GetRootComponent<RootObject>(&scene);
    // Marks the lookup as done, so Step does not search by name and replace the bound scene.
    _sceneFound = true;
    _loaded = true;
}

SceneTransition::~SceneTransition() = default;

RootObject* SceneTransition::Root() const {
    return _root.Get();
}

platform::Scene* SceneTransition::Scene() const {
    return _scene.Get();
}

bool SceneTransition::SceneLoaded() const {
    const platform::Scene* scene = _scene.Get();
    return scene != nullptr && scene->IsLoaded();
}

void SceneTransition::BindRootComponent(RootObject& root) {
    _loaded = true;
    _root = &root;
    _scene = &root.Object().GetScene();
    _sceneFound = true;
}

void SceneTransition::BindScene(platform::Scene& scene) {
    _scene = &scene;
    _sceneFound = true;
}

void SceneTransition::OnLoaded(platform::Scene* scene) {
    if (_loaded) {
        return;
    }
    Loaded.Raise(scene);
    if (RootObject* root = _root.Get()) {
        root->OnLoaded(Data);
        root->TryRiseOnDataLoaded();
    }
}

void SceneTransition::OnCompleted(platform::Scene* scene) {
    Completed.Raise(scene);
}

void SceneTransition::Step() {
    // The flag is not cleared when a transition is run again, so only the object's very first step
    // is skipped.
    if (!_skipedFirstFrame) {
        _skipedFirstFrame = true;
        return;
    }
    if (!Started) {
        Started = true;
        if (DisableTouch) {
            if (FrameworkGame* game = FrameworkGame::Instance()) {
                game->SetActiveTouch(false);
            }
        }
        if (Sfx) {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlaySfx(Sfx, false);
            }
        }
        // The scene manager may disable the animator after a finished transition, so a root that
        // is used again needs it back on.
        SetAnimatorEnabled(_root.Get(), true);
    }
    // Looks once, after the load is done; the flag is set even if no scene of that name was found,
    // and the search is not repeated. Copies the scene manager has renamed, such as "Shop_01", do
    // not match the plain name.
    if (!_sceneFound && (!LoadingOperation || LoadingOperation->isDone())) {
        _scene = platform::Engine::Get().Scenes().GetSceneByName(SceneName);
        _sceneFound = true;
    }
    if (!_root && _sceneFound && SceneLoaded()) {
        _root = EngineClassesExtensions::GetRootComponent<RootObject>(_scene.Get());
        // The start block ran while the root was still unknown, so its animator is switched on
        // here.
        SetAnimatorEnabled(_root.Get(), true);
    }
}

}  // namespace Ostra

/*
 * Runs a scene switch as a state machine polled from Update. SwitchScene stores the translator and
 * starts an additive load; once that is done, StartTranslation finds the new root and starts the
 * animation, and Complete cleans up when the translator reports the end. The stored translator is
 * the central state: Update works on it while it is set and clears the progress flags once it is
 * gone.
 */
#include "game/root/SceneTranslatorManager.hpp"

#include "game/root/SceneController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/io/Log.hpp"

namespace Alpha {
namespace {

// Visits the whole subtree and overwrites the result at each match, so the last match in
// depth-first order wins. The old root is told apart by address, since both roots carry the same
// name.
void FindRoots(platform::SceneObject& object, const platform::SceneObject* old, platform::WeakHandle<platform::SceneObject>& found) {
    if (&object != old && object.Name() == SceneTranslatorManager::ROOT_NAME) {
        found = object;
    }
    for (platform::SceneObject* child : object.Children()) {
        FindRoots(*child, old, found);
    }
}

}  // namespace

SceneTranslatorManager* SceneTranslatorManager::Instance() {
    if (SceneTranslatorManager* kept = _instance.Get()) {
        return kept;
    }
    SceneController* controller = SceneController::Instance();
    if (controller == nullptr) {
        return nullptr;
    }
    SceneTranslatorManager* manager = controller->Object().GetComponent<SceneTranslatorManager>();
    _instance = manager != nullptr ? manager : &controller->Object().AddComponent<SceneTranslatorManager>();
    return _instance.Get();
}

void SceneTranslatorManager::Awake() {
    if (!_instance) {
        _instance = this;
    }
}

// Needs a non-null translator, which is dereferenced as soon as the name has been accepted.
void SceneTranslatorManager::SwitchScene(const std::string& name, std::shared_ptr<SceneTranslator> translator) {
    if (_transitionInProgress) {
        platform::Log::Warning("Scene switch to '" + name + "' refused: a switch is under way");
        return;
    }
    platform::SceneManager& scenes = platform::Engine::Get().Scenes();
    if (!scenes.IsRegistered(name)) {
        platform::Log::Error("Scene switch: no scene '" + name + "' is registered");
        return;
    }
    _translator = std::move(translator);
    // Looked up before the load starts, because afterwards the search could return the new scene's
    // root of the same name.
    _translator->OldScene = scenes.FindObject(ROOT_NAME);
    _translator->SceneLoading = scenes.LoadSceneAsync(name, platform::LoadSceneMode::Additive);
    _transitionInProgress = true;
}

void SceneTranslatorManager::AddCallback(std::function<void()> callback) {
    _callback.push_back(std::move(callback));
}

void SceneTranslatorManager::Update() {
    if (!_translator) {
        // Reached on the update after Complete. Clearing the flags this late means that a
        // SwitchScene call made from a completion callback is refused.
        _animationInProgress = false;
        _transitionInProgress = false;
        return;
    }
    // A hard cut finishes inside StartTranslation, so its completion is noticed here on the
    // following update.
    if (_translator->OperationCompete) {
        Complete();
        return;
    }
    if (_translator->SceneLoading && _translator->SceneLoading->isDone() && !_animationInProgress) {
        // Set before the call so that later updates do not start the animation again while it
        // runs.
        _animationInProgress = true;
        StartTranslation();
    }
}

void SceneTranslatorManager::StartTranslation() {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(false);
    }
    const platform::SceneObject* old = _translator->OldScene.Get();
    for (platform::Scene* scene : platform::Engine::Get().Scenes().LoadedScenes()) {
        for (platform::SceneObject* root : scene->GetRootObjects()) {
            FindRoots(*root, old, _translator->NewScene);
        }
    }
    if (old == nullptr || !_translator->NewScene) {
        // A scene without its root cannot be animated; the switch still completes.
        platform::Log::Error(std::string("Scene switch: the ") + (old == nullptr ? "old" : "new") +
                             " scene has no '" + ROOT_NAME + "'; switching without animation");
        // The qualified call forces the base cut even when the translator is an animating
        // subclass, which would need both roots.
        _translator->SceneTranslator::AnimateTranslation();
        return;
    }
    _translator->AnimateTranslation();
}

void SceneTranslatorManager::Complete() {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(true);
    }
    _translator.reset();
    platform::SceneManager& scenes = platform::Engine::Get().Scenes();
    const std::vector<platform::Scene*> loaded = scenes.LoadedScenes();
    if (loaded.size() >= 2) {
        scenes.MergeScenes(*loaded[0], *loaded[1]);
    }
    // Callbacks added by these callbacks wait for the next switch.
    std::vector<std::function<void()>> callbacks = std::move(_callback);
    _callback.clear();
    for (const auto& callback : callbacks) {
        callback();
    }
}

}  // namespace Alpha

#pragma once

#include "framework/core/FrameworkGame.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <memory>
#include <vector>

namespace Ostra {

class RootObject;
class SceneTransition;

// The framework's scene manager (beside the engine's platform::SceneManager, which it loads
// through): framework scenes are loaded additively, shown, hidden and unloaded through
// transitions run one step per frame; the roots of opened scenes are kept, oldest first, in
// a history that the back key (Escape) walks; and every loaded copy of a scene is renamed
// "<name>_01", "<name>_02", ... (the lowest number no loaded scene has) so one scene asset can
// be open several times at once. Errors are logged, never thrown. Lives on the framework's
// core object.
class SceneManager : public platform::Component {
public:
    enum class TransitionType { SameTime = 0, Sequentially = 1, LoadNewFirst = 2 };

    static SceneManager* Instance();

    // Set by a root's ExitFromTheNextScene during a back action: the key goes on down.
    bool InvokeBackActionThrough = false;

    void LoadScene(const std::shared_ptr<SceneTransition>& inTransition);
    void UnloadScene(const std::shared_ptr<SceneTransition>& outTransition);
    void HideScene(RootObject& root, const std::shared_ptr<SceneTransition>& outTransition);
    void ShowScene(RootObject& root, const std::shared_ptr<SceneTransition>& inTransition);
    void SwitchScene(const std::shared_ptr<SceneTransition>& outTransition,
                     const std::shared_ptr<SceneTransition>& inTransition, TransitionType type);

    // Every loaded root of type T, inactive ones too, leaves the history and its scene is
    // unloaded at once, without a transition.
    template <class T>
    void UnloadAll() {
        platform::SceneManager& scenes = platform::Engine::Get().Scenes();
        for (T* root : scenes.FindObjectsOfType<T>()) {
            Forget(*root);
            if (root->Object().GetScene().IsLoaded()) {
                scenes.UnloadSceneAsync(root->Object().GetScene());
            }
        }
    }

    // The roots of the opened scenes, oldest first (gone ones read as null).
    std::vector<RootObject*> History() const;
    std::size_t ActiveTransitionCount() const { return _activeTransitions.size(); }

    void TryInvokeHistoryBackAction(std::size_t depth);

    static void ResetInstance() { _instance.Reset(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Rename(SceneTransition& transition);
    void Forget(const RootObject& root);

    static inline platform::WeakHandle<SceneManager> _instance;

    std::vector<std::shared_ptr<SceneTransition>> _activeTransitions;
    std::vector<platform::WeakHandle<RootObject>> _history;
    platform::Signal<platform::Scene&>::Token _unloadedToken = 0;
};

}  // namespace Ostra

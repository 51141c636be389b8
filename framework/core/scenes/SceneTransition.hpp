#pragma once

#include "framework/core/Event.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class AsyncOperation;
class AudioClip;
class Scene;
}  // namespace platform

namespace Ostra {

class RootObject;

// Brings a framework scene in or takes it out: the framework's scene manager runs its step
// every frame until it reports Finished, then raises Completed. A transition object may be
// run again (hiding and showing a dialog reuse the same pair); its Completed handlers stay
// attached and run on every completion, the shared one that switches touch back on first.
// Held by shared pointer: the manager's list and the transition's owner share it.
class SceneTransition {
public:
    enum class TransitionState { Loading = 0, Animation = 1, Finished = 2 };
    // Handlers take the scene the transition worked on (null when it has none).
    using SceneLoadedHandler = std::function<void(platform::Scene*)>;

    SceneTransition();
    // A transition that loads `sceneName`; `data` goes to the root's OnLoaded; a non-empty
    // `sfx` is a sound resource path played when the transition starts.
    SceneTransition(std::string sceneName, std::any data, SceneLoadedHandler onCompleted, const std::string& sfx,
                    bool disableTouch);
    // A transition bound to a scene that is already loaded: its root's OnLoaded never runs.
    SceneTransition(platform::Scene& scene, SceneLoadedHandler onCompleted, const std::string& sfx,
                    bool disableTouch);
    virtual ~SceneTransition();
    SceneTransition(const SceneTransition&) = delete;
    SceneTransition& operator=(const SceneTransition&) = delete;

    // One frame of the transition; subclasses run the base step first.
    virtual void Step();

    TransitionState State = TransitionState::Loading;
    std::shared_ptr<platform::AsyncOperation> LoadingOperation;
    std::string SceneName;
    std::any Data;
    bool Started = false;
    bool SceneRenamed = false;
    bool DisableTouch = true;
    std::shared_ptr<const platform::AudioClip> Sfx;
    Event<platform::Scene*> Loaded;
    Event<platform::Scene*> Completed;

    RootObject* Root() const;
    // Null once the scene has gone.
    platform::Scene* Scene() const;
    bool SceneLoaded() const;
    void BindRootComponent(RootObject& root);
    void BindScene(platform::Scene& scene);

    void OnLoaded(platform::Scene* scene);
    void OnCompleted(platform::Scene* scene);

protected:
    bool _skipedFirstFrame = false;
    platform::WeakHandle<platform::Scene> _scene;
    platform::WeakHandle<RootObject> _root;
    bool _sceneFound = false;
    // The root's loaded step is not to run: the scene was loaded when the transition was bound.
    bool _loaded = false;
};

}  // namespace Ostra

#pragma once

#include "platform/engine/AsyncOperation.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DestroyQueue;

enum class LoadSceneMode {
    // Every loaded scene is unloaded (persistent objects stay), then the new one is built
    // and becomes the active scene.
    Single,
    // The new scene is added beside the loaded ones.
    Additive,
};

// The loaded scenes and the scenes the game can load. A scene is built by a builder
// registered under its name; the builder receives the scene's one root object, named
// "SceneRoot", and creates the rest under it (root objects it creates without a parent go
// into the scene being built too). Loaded scenes are kept in load order; objects marked
// persistent live in a separate persistent scene that is never unloaded, walked after the
// loaded ones.
//
// Background work: an asynchronous load builds its scene in the scene phase of the
// LoadFrames()-th frame after the call (progress grows until then), so the new scene's
// components are started in the same frame; an asynchronous unload destroys the scene's
// objects in the scene phase of the next frame and then raises SceneUnloaded. A scene's
// prelude, when it has one, runs as the scene is asked for: work it starts there (atlases
// whose pages decode on workers) goes on during those frames.
class SceneManager {
public:
    using SceneBuilder = std::function<void(SceneObject& sceneRoot)>;
    using ScenePrelude = std::function<void()>;
    static constexpr std::string_view RootName = "SceneRoot";
    static constexpr std::string_view PersistentSceneName = "DontDestroyOnLoad";

    explicit SceneManager(DestroyQueue& destroyer);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Registers (or replaces) the builder of a scene, and its prelude (none by default),
    // which runs at every LoadScene or LoadSceneAsync of it, before the build.
    void RegisterScene(std::string name, SceneBuilder builder, ScenePrelude prelude = {});
    bool IsRegistered(std::string_view name) const;

    // Builds the scene at once. An unknown name logs an error and answers null.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // An unknown name logs an error and answers null.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Null for a scene that is not loaded (already unloading, merged away) and for the
    // persistent scene. The scene reads as not loaded from this call on.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    // A new empty loaded scene. Raises ArgumentError when a loaded scene has that name.
    Scene& CreateScene(std::string name);
    // Moves every root object of `source`, in order, to the end of `destination`'s roots,
    // then removes `source` (raising SceneUnloaded for it). Both must be loaded, distinct
    // and not persistent, else ArgumentError.
    void MergeScenes(Scene& source, Scene& destination);

    // The first loaded scene of that name, or null.
    Scene* GetSceneByName(std::string_view name) const;
    // Loaded scenes in load order, without the persistent scene.
    std::vector<Scene*> LoadedScenes() const;
    std::size_t SceneCount() const { return LoadedScenes().size(); }
    // Where new root objects go; the first loaded scene when none was set.
    Scene* ActiveScene() const;
    // False (and nothing changes) for a scene that is not loaded.
    bool SetActiveScene(Scene& scene);
    Scene& PersistentScene() { return *_persistent; }

    // Frames an asynchronous load takes (1 or more; 2 by default).
    int LoadFrames() const { return _loadFrames; }
    void SetLoadFrames(int frames);

    Signal<Scene&> SceneLoaded;
    Signal<Scene&> SceneUnloaded;

    // Every scene the engine walks, in walk order: loaded (and unloading) scenes, then the
    // persistent scene.
    std::vector<Scene*> WalkOrder() const;

    // The first component of type T on an active object, in walk order; null when none.
    template <class T>
    T* FindObjectOfType() const {
        for (Scene* scene : WalkOrder()) {
            for (SceneObject* root : scene->GetRootObjects()) {
                if (T* found = root->GetComponentInChildren<T>(false)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Every component of type T, on active and inactive objects, in walk order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> result;
        for (Scene* scene : WalkOrder()) {
            for (SceneObject* root : scene->GetRootObjects()) {
                const std::vector<T*> found = root->GetComponentsInChildren<T>(true);
                result.insert(result.end(), found.begin(), found.end());
            }
        }
        return result;
    }

    // The first active object of that name, in walk order, or null.
    SceneObject* FindObject(std::string_view name) const;

    // Engine side: the scene phase of a frame.
    void AdvanceOperations();
    // The scene being built, else the active scene (an empty "Untitled" scene is created
    // when nothing is loaded).
    Scene& SceneForNewObjects();
    // Destroys every scene, the persistent one last, raising SceneUnloaded for each.
    void UnloadAll();

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        int framesLeft;
        std::shared_ptr<AsyncOperation> operation;
    };
    struct PendingUnload {
        WeakHandle<Scene> scene;
        std::shared_ptr<AsyncOperation> operation;
    };

    Scene& Build(const std::string& name, LoadSceneMode mode);
    void Remove(Scene& scene);
    Scene& AddScene(std::string name);

    DestroyQueue& _destroyer;
    struct Registration {
        SceneBuilder builder;
        ScenePrelude prelude;
    };

    // The registration's prelude, run when the scene is asked for; false for an unknown name.
    bool AskFor(const std::string& name);

    std::map<std::string, Registration, std::less<>> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    Scene* _building = nullptr;
    int _loadFrames = 2;
    std::vector<PendingLoad> _pendingLoads;
    std::vector<PendingUnload> _pendingUnloads;
};

}  // namespace platform

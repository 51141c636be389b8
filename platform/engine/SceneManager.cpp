/*
 * Owns the scenes and takes them from request to removal. Immediate and asynchronous loads both
 * pass AskFor and end in Build, the latter after waiting in a queue that AdvanceOperations counts
 * down. Unloads, merges and single-mode loads end in Remove, which hands the scene to the destroy
 * queue instead of freeing it on the spot. The active scene and the one being built are plain
 * pointers into the owned list, so Remove clears the first and Build restores the second.
 */
#include "platform/engine/SceneManager.hpp"

#include "platform/engine/DestroyQueue.hpp"
#include "platform/engine/Lifecycle.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>
#include <exception>

namespace platform {

// The persistent scene is kept outside _scenes, so name lookups, LoadedScenes and single-mode
// loads do not touch it.
SceneManager::SceneManager(DestroyQueue& destroyer)
    : _destroyer(destroyer), _persistent(new Scene(std::string(PersistentSceneName))) {
    _persistent->_loaded = true;
}

SceneManager::~SceneManager() = default;

// Queued loads look the builder up by name only when they build, so a replacement made in the
// meantime applies to them too.
void SceneManager::RegisterScene(std::string name, SceneBuilder builder, ScenePrelude prelude) {
    _builders[std::move(name)] = {std::move(builder), std::move(prelude)};
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return _builders.find(name) != _builders.end();
}

bool SceneManager::AskFor(const std::string& name) {
    const auto found = _builders.find(name);
    if (found == _builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // Copied: a prelude may register scenes while it runs.
    if (const ScenePrelude prelude = found->second.prelude) {
        try {
            prelude();
        } catch (const std::exception& error) {
            // A failed prelude is only logged; the load goes on.
            Log::Error("Scene '" + name + "': its prelude failed");
            Log::Exception(error);
        }
    }
    return true;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!AskFor(name)) {
        return nullptr;
    }
    return &Build(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!AskFor(name)) {
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    _pendingLoads.push_back({name, mode, _loadFrames, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    if (&scene == _persistent.get() || !scene.IsAlive() || !scene.IsLoaded()) {
        return nullptr;
    }
    // Cleared at once, so a second unload request returns null and name lookups no longer find the
    // scene, although its objects remain until AdvanceOperations runs.
    scene._loaded = false;
    if (_active == &scene) {
        _active = nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    _pendingUnloads.push_back({WeakHandle<Scene>(scene), operation});
    return operation;
}

Scene& SceneManager::CreateScene(std::string name) {
    // Only loaded scenes count, so a scene still being built or unloaded may have the same name.
    if (GetSceneByName(name) != nullptr) {
        throw ArgumentError("A scene named '" + name + "' already exists.", "name");
    }
    Scene& scene = AddScene(std::move(name));
    scene._loaded = true;
    return scene;
}

void SceneManager::MergeScenes(Scene& source, Scene& destination) {
    if (&source == &destination || !source.IsAlive() || !destination.IsAlive() || !source.IsLoaded() ||
        !destination.IsLoaded() || &source == _persistent.get() || &destination == _persistent.get()) {
        throw ArgumentError(
            "Scenes to merge must be two different loaded scenes, neither the persistent one.");
    }
    // The roots change owner before Remove runs, because Remove destroys whatever the source still
    // holds. The moved-from entries are null and are cleared for the same reason.
    for (auto& root : source._roots) {
        root->SetSceneRecursively(destination);
        destination._roots.push_back(std::move(root));
    }
    source._roots.clear();
    Lifecycle::TreeChanged();
    Remove(source);
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->IsLoaded() && scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> result;
    for (const auto& scene : _scenes) {
        if (scene->IsLoaded()) {
            result.push_back(scene.get());
        }
    }
    return result;
}

Scene* SceneManager::ActiveScene() const {
    if (_active != nullptr) {
        return _active;
    }
    // The fallback is not stored, so the answer can change as scenes come and go until one is set.
    const std::vector<Scene*> loaded = LoadedScenes();
    return loaded.empty() ? nullptr : loaded.front();
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsAlive() || !scene.IsLoaded() || &scene == _persistent.get()) {
        return false;
    }
    _active = &scene;
    return true;
}

void SceneManager::SetLoadFrames(int frames) {
    if (frames < 1) {
        throw ArgumentOutOfRangeError("frames", "A load takes at least one frame.");
    }
    _loadFrames = frames;
}

std::vector<Scene*> SceneManager::WalkOrder() const {
    std::vector<Scene*> result;
    result.reserve(_scenes.size() + 1);
    for (const auto& scene : _scenes) {
        result.push_back(scene.get());
    }
    result.push_back(_persistent.get());
    return result;
}

SceneObject* SceneManager::FindObject(std::string_view name) const {
    std::vector<SceneObject*> stack;
    for (Scene* scene : WalkOrder()) {
        for (SceneObject* root : scene->GetRootObjects()) {
            // Depth-first walk with an explicit stack. An inactive or dying object is dropped with
            // its whole subtree.
            stack.assign(1, root);
            while (!stack.empty()) {
                SceneObject* object = stack.back();
                stack.pop_back();
                if (!object->ActiveSelf() || object->IsDestroying()) {
                    continue;
                }
                if (object->Name() == name) {
                    return object;
                }
                const std::vector<SceneObject*> children = object->Children();
                // Pushed in reverse so the first child is popped first: for children A and B, all
                // of A's subtree is searched before B.
                stack.insert(stack.end(), children.rbegin(), children.rend());
            }
        }
    }
    return nullptr;
}

void SceneManager::AdvanceOperations() {
    std::vector<PendingUnload> unloads;
    // The queue is swapped out first, so unloads requested by handlers during the loop wait for
    // the next call.
    unloads.swap(_pendingUnloads);
    for (const PendingUnload& unload : unloads) {
        // The scene may already be gone, for example through UnloadAll; its operation completes
        // all the same.
        if (Scene* scene = unload.scene.Get()) {
            Remove(*scene);
        }
        unload.operation->Complete();
    }

    std::vector<PendingLoad> loads;
    loads.swap(_pendingLoads);
    std::vector<PendingLoad> remaining;
    for (PendingLoad& load : loads) {
        // With 2 load frames the first call leaves 1 and reports 0.9 * 1 / 2 = 0.45, and the
        // second call builds the scene.
        if (--load.framesLeft > 0) {
            // Short of 1 until the scene exists.
            load.operation->SetProgress(0.9f * static_cast<float>(_loadFrames - load.framesLeft) /
                                        static_cast<float>(_loadFrames));
            remaining.push_back(std::move(load));
            continue;
        }
        Build(load.name, load.mode);
        load.operation->Complete();
    }
    // Requests made by the handlers above start counting in the next frame.
    remaining.insert(remaining.end(), std::make_move_iterator(_pendingLoads.begin()),
                     std::make_move_iterator(_pendingLoads.end()));
    _pendingLoads = std::move(remaining);
}

Scene& SceneManager::SceneForNewObjects() {
    // Checked first because a scene under construction is not loaded yet, so ActiveScene would
    // miss it.
    if (_building != nullptr) {
        return *_building;
    }
    if (Scene* active = ActiveScene()) {
        return *active;
    }
    // The name cannot clash here: a null active scene means that no scene is loaded.
    Scene& untitled = CreateScene("Untitled");
    _active = &untitled;
    return untitled;
}

void SceneManager::UnloadAll() {
    while (!_scenes.empty()) {
        Remove(*_scenes.front());
    }
    // The persistent scene is only emptied; it stays alive and loaded.
    Lifecycle::DestroyAllIn(*_persistent);
    SceneUnloaded.Raise(*_persistent);
}

Scene& SceneManager::AddScene(std::string name) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
    return *_scenes.back();
}

Scene& SceneManager::Build(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // LoadedScenes returns a copy, which is needed because Remove erases from _scenes during
        // the loop.
        for (Scene* other : LoadedScenes()) {
            Remove(*other);
        }
    }
    // Copied: a builder may register scenes while it runs.
    const SceneBuilder builder = _builders.at(name).builder;
    Scene& scene = AddScene(name);
    // A builder may load another scene, so the outer one is remembered and put back afterwards.
    Scene* const outer = _building;
    _building = &scene;
    try {
        builder(SceneObject::CreateIn(scene, std::string(RootName)));
    } catch (const std::exception& error) {
        Log::Error("Scene '" + name + "': its builder failed");
        Log::Exception(error);
    }
    _building = outer;
    // Set even when the builder threw a logged exception, so the scene stays with whatever was
    // built.
    scene._loaded = true;

    if (mode == LoadSceneMode::Single) {
        _active = &scene;
    }
    SceneLoaded.Raise(scene);
    return scene;
}

// The order matters: SceneUnloaded is raised while the scene can still be read, then it is marked
// destroyed, and its memory goes to the destroy queue last. Pointers held by callers further up
// therefore stay valid for the moment.
void SceneManager::Remove(Scene& scene) {
    scene._loaded = false;
    if (_active == &scene) {
        _active = nullptr;
    }
    Lifecycle::DestroyAllIn(scene);
    SceneUnloaded.Raise(scene);
    scene.MarkDestroyed();
    // Searched only after the signal, since its handlers may have changed the list.
    const auto it = std::find_if(_scenes.begin(), _scenes.end(),
                                 [&](const auto& entry) { return entry.get() == &scene; });
    if (it != _scenes.end()) {
        std::unique_ptr<EngineObject> buried = std::move(*it);
        _scenes.erase(it);
        _destroyer.Bury(std::move(buried));
    }
}

}  // namespace platform

#pragma once

#include "platform/engine/component_kind.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Component;
class Scene;
class SceneObject;

// The engine's calls into components: creation, activation changes, destruction and the
// per-frame walks. It is the one place that calls the hooks, catches what they throw
// (logged, then the engine goes on) and keeps the order documented in Engine.hpp.
class Lifecycle {
public:
    // The hooks the engine broadcasts to every enabled component on an active object.
    enum class Hook { Update, LateUpdate, EndOfFrame, Pause, Resume, FocusGained, FocusLost, Quit };

    // Awake, then OnEnable when the component is enabled on an active object.
    static void Created(Component& component);
    // `object`'s active-in-hierarchy state has just become `active`.
    static void ActivationChanged(SceneObject& object, bool active);
    static void EnabledChanged(Component& component, bool active);

    // Destroys at once: children first (each with its own children first), then the
    // object's components in order, each OnDisable (when it was enabled and active) then
    // OnDestroy; then the object reads as destroyed and leaves the tree. Hooks may destroy
    // other objects, this one or its parent included.
    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);
    static void DestroyAllIn(Scene& scene);

    // The enabled components on active objects of `scenes`, in walk order: scenes in order,
    // each root depth first, components in the order they were added. Walked again only once
    // the tree changed (TreeChanged) or other scenes are asked: a frame asks several times.
    static std::vector<Component*> CollectActive(const std::vector<Scene*>& scenes);
    // Those of them that are a T (IsKind), in the same order, filtered again only when
    // CollectActive would walk again: the cameras and the renderers are asked for several
    // times a frame. The list answered stands until the next call for a T.
    template <class T>
    static const std::vector<T*>& CollectActiveOfKind(const std::vector<Scene*>& scenes);
    // Called by every change to what CollectActive finds: an object or component made,
    // destroyed, activated or deactivated, enabled or disabled, moved in the tree; a scene
    // made or let go.
    static void TreeChanged() { ++s_treeChanges; }
    // How many such changes there have been: the same count, the same tree.
    static std::uint64_t TreeChanges() { return s_treeChanges; }
    // Calls `hook` on each component CollectActive finds in `scenes` that is still alive,
    // enabled and active when its turn comes; Update, LateUpdate and EndOfFrame only on
    // components that have started, and not on one whose hook was found to be the base's
    // (which does nothing).
    static void Walk(const std::vector<Scene*>& scenes, Hook hook);
    // Start on every enabled, active component that has not started; components created by
    // those calls are started in the same pass. A pass that started none is not made again
    // until the tree changes, as nothing else can make a component due to start.
    static void RunStartPass(const std::function<std::vector<Scene*>()>& scenes);

private:
    friend class Component;

    // What a walk of one hook visits: CollectActive's components less those whose hook is
    // known to be the base's, for the scenes, count of changes and count of base hooks
    // found it was made at. Held through a pointer, so that a walk goes on over its list
    // while a hook it calls makes the next one.
    struct HookWalk {
        std::shared_ptr<const std::vector<Component*>> components;
        std::vector<Scene*> scenes;
        std::uint64_t at = 0;
        std::uint64_t baseHooksAt = 0;
    };
    static constexpr int HookCount = static_cast<int>(Hook::Quit) + 1;

    static void CollectActiveUnder(const SceneObject& object, std::vector<Component*>& result);
    static const std::vector<Component*>& Collected(const std::vector<Scene*>& scenes);
    static std::shared_ptr<const std::vector<Component*>> Visited(const std::vector<Scene*>& scenes, Hook hook);
    // Component's bit for `hook`, 0 for the hooks every component keeps.
    static std::uint8_t HookBit(Hook hook);
    // Called by the base's own per-frame hooks.
    static void ReachedBaseHook(Component& component, Hook hook);

    static inline std::uint64_t s_treeChanges = 1;
    // What CollectActive found last, for which scenes, at which count of changes.
    static inline std::vector<Component*> s_collected;
    static inline std::vector<Scene*> s_collectedScenes;
    static inline std::uint64_t s_collectedAt = 0;
    static HookWalk s_walks[HookCount];
    static inline std::uint64_t s_baseHooksFound = 0;
    // The scenes and count of changes at which the last start pass found none to start.
    static inline std::vector<Scene*> s_startlessScenes;
    static inline std::uint64_t s_startlessAt = 0;
    static void Guarded(Component& component, const std::function<void()>& call);
};

template <class T>
const std::vector<T*>& Lifecycle::CollectActiveOfKind(const std::vector<Scene*>& scenes) {
    struct Kept {
        std::vector<T*> found;
        std::vector<Scene*> scenes;
        std::uint64_t at = 0;
    };
    static Kept kept;
    if (kept.at != s_treeChanges || kept.scenes != scenes) {
        kept.found.clear();
        for (Component* component : Collected(scenes)) {
            if (IsKind<T>(*component)) {
                kept.found.push_back(static_cast<T*>(component));
            }
        }
        kept.scenes = scenes;
        kept.at = s_treeChanges;
    }
    return kept.found;
}

}  // namespace platform

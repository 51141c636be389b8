/*
 * Runs the components' hooks in a fixed order while those hooks may change the very tree being
 * walked. One counter, raised by every tree change, tells whether the kept lists of active
 * components still hold; the walks and the start pass rebuild theirs only when it or the scenes
 * differ. Destruction marks first, runs the hooks, then hands the memory to the engine's destroy
 * queue, so raw pointers in a list under way stay readable until the frame ends. An Engine must be
 * current for activation changes and destruction, which reach its routines or its queue.
 */
#include "platform/engine/Lifecycle.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"

#include <exception>

namespace platform {

namespace {

// The object and those of its descendants whose active-in-hierarchy state follows it
// (children that are inactive themselves keep theirs), parents before children.
void CollectFollowers(SceneObject& object, std::vector<SceneObject*>& result) {
    // The starting object is taken without a test, as its own flag is already off when it is being
    // deactivated. With an active child B and an inactive child C that has an active child D, the
    // result is the object and B; D is cut off with C.
    result.push_back(&object);
    for (SceneObject* child : object.Children()) {
        if (child->ActiveSelf()) {
            CollectFollowers(*child, result);
        }
    }
}

}  // namespace

// One slot for each Hook, indexed by its enum value, eight in all. The size is derived from Quit,
// so Quit must stay the last enumerator.
Lifecycle::HookWalk Lifecycle::s_walks[Lifecycle::HookCount];

// Stops an exception at the one hook that threw it, so that the loop or the destruction around the
// call still goes on to its next step.
void Lifecycle::Guarded(Component& component, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Error("Component on '" + component.Object().Name() +
                   "': a hook threw an exception of unknown type");
    }
}

void Lifecycle::Created(Component& component) {
    Guarded(component, [&] { component.Awake(); });
    // Read after Awake has run, so a component that disabled itself there gets no OnEnable from
    // here.
    if (component.IsActiveAndEnabled()) {
        Guarded(component, [&] { component.OnEnable(); });
    }
}

void Lifecycle::ActivationChanged(SceneObject& object, bool active) {
    std::vector<SceneObject*> objects;
    CollectFollowers(object, objects);
    // The components are listed before the first hook runs, because a hook may add, move or
    // destroy objects and so upset the lists being read. What it destroys is skipped below by its
    // marks.
    std::vector<Component*> components;
    for (SceneObject* follower : objects) {
        for (Component* component : follower->Components()) {
            components.push_back(component);
        }
    }
    RoutineRunner& routines = Engine::Get().Routines();
    for (Component* component : components) {
        if (!component->IsAlive() || component->IsDestroying()) {
            continue;
        }
        // Done before the Enabled test, so a disabled component on the object loses its routines
        // too, though it gets no OnDisable.
        if (!active) {
            routines.StopAll(*component);
        }
        // A hook before this one may already have turned the state back.
        if (component->Enabled() && component->Object().ActiveInHierarchy() == active) {
            Guarded(*component, [&] { active ? component->OnEnable() : component->OnDisable(); });
        }
    }
}

void Lifecycle::EnabledChanged(Component& component, bool active) {
    Guarded(component, [&] { active ? component.OnEnable() : component.OnDisable(); });
}

void Lifecycle::Destroy(Component& component) {
    if (component._destroying) {
        return;
    }
    // Taken before the mark and the hooks, so OnDisable depends on the state the component had
    // when its destruction began.
    const bool wasActive = component.IsActiveAndEnabled();
    // Set before any hook runs, so a hook that destroys this component again returns at once, and
    // lists collected from now on leave it out.
    component._destroying = true;
    TreeChanged();
    Engine& engine = Engine::Get();
    engine.Routines().StopAll(component);
    if (wasActive) {
        Guarded(component, [&] { component.OnDisable(); });
    }
    Guarded(component, [&] { component.OnDestroy(); });
    component.MarkDestroyed();

    auto& owned = component._object->_components;
    // Ownership is moved out before the erase, which would otherwise free the component while its
    // callers still use it. The erase also invalidates the iterator, hence the break.
    for (auto it = owned.begin(); it != owned.end(); ++it) {
        if (it->get() == &component) {
            std::unique_ptr<EngineObject> buried = std::move(*it);
            owned.erase(it);
            engine.Destroyer().Bury(std::move(buried));
            break;
        }
    }
}

void Lifecycle::Destroy(SceneObject& object) {
    if (object._destroying) {
        return;
    }
    object._destroying = true;
    TreeChanged();
    // Rescan after every destruction: hooks may add, move or destroy children and
    // components. Entries already being destroyed further up the stack are passed over.
    for (bool progress = true; progress;) {
        progress = false;
        for (const auto& child : object._children) {
            if (!child->_destroying) {
                Destroy(*child);
                progress = true;
                break;
            }
        }
        if (progress) {
            continue;
        }
        for (const auto& component : object._components) {
            if (!component->_destroying) {
                Destroy(*component);
                progress = true;
                break;
            }
        }
    }
    object.MarkDestroyed();
    // Detaching takes the object out of the tree and passes its ownership to the queue, which must
    // come last: the loop above still needs its lists.
    Engine::Get().Destroyer().Bury(object.Detach());
}

void Lifecycle::DestroyAllIn(Scene& scene) {
    while (true) {
        SceneObject* next = nullptr;
        for (const auto& root : scene._roots) {
            // A root whose destruction is already under way further up the stack must be passed
            // over: Destroy would return at once for it and this loop would never end.
            if (!root->_destroying) {
                next = root.get();
                break;
            }
        }
        if (next == nullptr) {
            return;
        }
        Destroy(*next);
    }
}

void Lifecycle::CollectActiveUnder(const SceneObject& object, std::vector<Component*>& result) {
    // Nothing runs while collecting, so the lists can be read in place.
    if (!object._activeSelf || object._destroying) {
        return;
    }
    for (const auto& component : object._components) {
        if (component->_enabled && !component->_destroying) {
            result.push_back(component.get());
        }
    }
    for (const auto& child : object._children) {
        CollectActiveUnder(*child, result);
    }
}

// The reference is to the one shared list, which the next call may refill. Callers that run hooks
// while going through it must work on a copy.
const std::vector<Component*>& Lifecycle::Collected(const std::vector<Scene*>& scenes) {
    if (s_collectedAt == s_treeChanges && s_collectedScenes == scenes) {
        return s_collected;
    }
    s_collected.clear();
    for (const Scene* scene : scenes) {
        for (const auto& root : scene->_roots) {
            CollectActiveUnder(*root, s_collected);
        }
    }
    s_collectedScenes = scenes;
    s_collectedAt = s_treeChanges;
    return s_collected;
}

std::vector<Component*> Lifecycle::CollectActive(const std::vector<Scene*>& scenes) {
    return Collected(scenes);
}

// A bit for each per-frame hook lets one byte hold any mix: Update and EndOfFrame together give 1
// + 4 = 5. With 0 the filter in Visited matches nothing, so the other hooks leave out no
// component.
std::uint8_t Lifecycle::HookBit(Hook hook) {
    switch (hook) {
        case Hook::Update:
            return 1;
        case Hook::LateUpdate:
            return 2;
        case Hook::EndOfFrame:
            return 4;
        default:
            return 0;
    }
}

void Lifecycle::ReachedBaseHook(Component& component, Hook hook) {
    component._baseHooks |= HookBit(hook);
    // Makes the kept walks out of date without a tree change, so the next walk of this hook is
    // rebuilt without the component.
    ++s_baseHooksFound;
}

std::shared_ptr<const std::vector<Component*>> Lifecycle::Visited(const std::vector<Scene*>& scenes, Hook hook) {
    HookWalk& walk = s_walks[static_cast<int>(hook)];
    if (walk.components == nullptr || walk.at != s_treeChanges || walk.baseHooksAt != s_baseHooksFound ||
        walk.scenes != scenes) {
        const std::uint8_t bit = HookBit(hook);
        auto components = std::make_shared<std::vector<Component*>>();
        for (Component* component : Collected(scenes)) {
            if ((component->_baseHooks & bit) == 0) {
                components->push_back(component);
            }
        }
        walk.components = std::move(components);
        walk.scenes = scenes;
        walk.at = s_treeChanges;
        walk.baseHooksAt = s_baseHooksFound;
    }
    return walk.components;
}

void Lifecycle::Walk(const std::vector<Scene*>& scenes, Hook hook) {
    const bool perFrame = hook == Hook::Update || hook == Hook::LateUpdate || hook == Hook::EndOfFrame;
    const std::shared_ptr<const std::vector<Component*>> components = Visited(scenes, hook);
    // The count belongs to the list just fetched. Once a hook changes the tree the two differ, and
    // every later component in this walk is checked again.
    const std::uint64_t collected = s_treeChanges;
    for (Component* component : *components) {
        // Memory of destroyed components stays valid until the end of the frame. A
        // component made or activated after this frame's start pass waits for its Start
        // in the next frame before any per-frame hook reaches it. While the tree is as
        // collected, each is alive, enabled and active.
        const bool asCollected = s_treeChanges == collected;
        // The start mark is tested even when the tree is unchanged, since the list also holds
        // components that have not started. Pause, focus and quit hooks reach those too.
        if ((!asCollected && (!component->IsAlive() || !component->IsActiveAndEnabled())) ||
            (perFrame && !component->_started)) {
            continue;
        }
        Guarded(*component, [&] {
            switch (hook) {
                case Hook::Update:
                    component->Update();
                    break;
                case Hook::LateUpdate:
                    component->LateUpdate();
                    break;
                case Hook::EndOfFrame:
                    component->OnEndOfFrame();
                    break;
                case Hook::Pause:
                    component->OnApplicationPause(true);
                    break;
                case Hook::Resume:
                    component->OnApplicationPause(false);
                    break;
                case Hook::FocusGained:
                    component->OnApplicationFocus(true);
                    break;
                case Hook::FocusLost:
                    component->OnApplicationFocus(false);
                    break;
                case Hook::Quit:
                    component->OnApplicationQuit();
                    break;
            }
        });
    }
}

void Lifecycle::RunStartPass(const std::function<std::vector<Scene*>()>& scenes) {
    for (bool started = true; started;) {
        // Asked for again in every round, as a Start may change which scenes there are.
        const std::vector<Scene*> walked = scenes();
        if (s_startlessAt == s_treeChanges && s_startlessScenes == walked) {
            return;
        }
        started = false;
        // A copy: the calls may change the tree.
        const std::vector<Component*> components = Collected(walked);
        for (Component* component : components) {
            if (component->_started || !component->IsAlive() || !component->IsActiveAndEnabled()) {
                continue;
            }
            // Set whether or not Start then throws, so a failed Start is not tried again and the
            // component still gets its per-frame hooks.
            component->_started = true;
            started = true;
            Guarded(*component, [&] { component->Start(); });
        }
        // Only a round without any Start is recorded. If A's Start adds B, round one starts A,
        // round two starts B, and round three finds none and notes the count; later calls return
        // early until it changes.
        if (!started) {
            s_startlessScenes = walked;
            s_startlessAt = s_treeChanges;
        }
    }
}

}  // namespace platform

#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/component_kind.hpp"

#include <any>
#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Scene;

// A node of the scene tree: a name, a transform, ordered children, components, an active
// flag and a layer. Objects are owned by their parent, or by their scene when they are a
// root; callers hold plain pointers for the moment or WeakHandles across frames.
//
// Active: an object is active in the hierarchy when it and all its parents are active
// self. Changing that runs OnEnable/OnDisable on the enabled components of every object
// whose state changes (parents before children), and stops their routines on the way out.
//
// Changes made while the engine walks the tree (creating, destroying, reparenting objects,
// adding or removing components) take effect for the walk's next run: a component added
// during an Update gets its first Update in the next frame.
class SceneObject final : public EngineObject {
public:
    // A new active object named `name` under `parent`, or at the root of the scene being
    // built by a scene builder, else of the active scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // A new root object of `scene`.
    static SceneObject& CreateIn(Scene& scene, std::string name);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    SceneObject* Parent() const { return _parent; }
    // Moves the object under `parent`, as the last child; null makes it a root of its
    // scene. Raises InvalidOperationError when `parent` is the object or one of its own
    // descendants, or when either has been destroyed.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& GetChild(std::size_t index) const;
    // The children at this moment; safe to keep while children are destroyed or moved.
    std::vector<SceneObject*> Children() const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A descendant by name ("a") or name path ("a/b/c"): at each step the first child of
    // that name, active or not. Null when any step is missing.
    SceneObject* FindChild(std::string_view namePath) const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // The drawing layer (0 by default; dialogs use 8, the tutorial 9).
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    void SetLayerRecursively(int layer);

    // Hidden objects are left out of the walks over root objects that editors and the
    // root controller make; the engine itself treats them like any other.
    bool HiddenInHierarchy() const { return _hidden; }
    void SetHiddenInHierarchy(bool hidden) { _hidden = hidden; }

    // Keeps the object's root, with everything under it, across scene loads and unloads:
    // it moves into the engine's persistent scene.
    void MarkPersistent();
    bool IsPersistent() const;

    // True from the start of its destruction.
    bool IsDestroying() const { return _destroying; }

    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // The first component of type T on this object (by dynamic type), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = Live<T>(*component)) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components) {
            if (auto* match = Live<T>(*component)) {
                result.push_back(match);
            }
        }
        return result;
    }

    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }

    // This object first, then its parents upwards; inactive objects only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
            if (includeInactive || object->ActiveInHierarchy()) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // The components at this moment, in the order they were added.
    std::vector<Component*> Components() const;

    enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };
    // Offers the named message to every live component of this object, in order (see
    // Component::ReceiveMessage), and answers whether any took it. Inactive objects get no
    // messages. With RequireReceiver, a message nobody took logs the error "SendMessage
    // <name> has no receiver!". A receiver's exception passes to the caller.
    bool SendMessage(std::string_view name, const std::any& argument = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same for this object and then its descendants, depth first; the receiver test
    // counts over all of them.
    bool BroadcastMessage(std::string_view name, const std::any& argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;

    SceneObject(std::string name, Scene& scene);

    template <class T>
    static T* Live(Component& component) {
        // Without this, such a lookup compiles and silently finds nothing.
        static_assert(!std::is_same_v<std::remove_cv_t<T>, Transform> &&
                          !std::is_same_v<std::remove_cv_t<T>, SceneObject>,
                      "transforms and scene objects are no components: use transform(), Children() "
                      "or a scene's GetRootObjects()");
        if (component.IsDestroying()) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
            return &component;
        } else {
            // A cast that fails walks the class's tree of bases: a miss is answered by kind.
            return IsKind<T>(component) ? dynamic_cast<T*>(&component) : nullptr;
        }
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& result, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : _components) {
            if (auto* match = Live<T>(*component)) {
                result.push_back(match);
            }
        }
        for (const auto& child : _children) {
            child->CollectInChildren(result, includeInactive);
        }
    }

    // A destroyed object has left the tree; moving it, or moving anything under it, is an
    // InvalidOperationError.
    static void RequireAlive(const SceneObject& object);
    bool OfferMessage(std::string_view name, const std::any& argument, bool descendants);
    void Attach(std::unique_ptr<Component> component);
    // Takes the object out of its parent's or scene's list; the caller becomes the owner.
    std::unique_ptr<SceneObject> Detach();
    void SetSceneRecursively(Scene& scene);

    std::string _name;
    Transform _transform;
    Scene* _scene;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _hidden = false;
    bool _destroying = false;
};

}  // namespace platform

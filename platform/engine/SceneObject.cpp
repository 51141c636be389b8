/*
 * Maintains the object tree: an object owns its children and components, a scene owns its roots,
 * and the parent and scene links are plain back pointers that must agree with the owning list.
 * Moves go through Detach, which uses those links to find the list, and then insert the object
 * elsewhere and update the links. Structural changes are reported through Lifecycle::TreeChanged,
 * and a flip in effective activity through ActivationChanged. Messages travel down the tree over
 * snapshots.
 */
#include "platform/engine/SceneObject.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Lifecycle.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>

namespace platform {

SceneObject::SceneObject(std::string name, Scene& scene)
    : _name(std::move(name)), _transform(*this), _scene(&scene) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent == nullptr) {
        return CreateIn(Engine::Get().Scenes().SceneForNewObjects(), std::move(name));
    }
    if (!parent->IsAlive()) {
        throw InvalidOperationError("Cannot create '" + name + "' under a destroyed object.");
    }
    // The child takes its parent's scene, which keeps one scene pointer throughout a tree.
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), *parent->_scene));
    object->_parent = parent;
    parent->_children.push_back(std::move(object));
    Lifecycle::TreeChanged();
    return *parent->_children.back();
}

SceneObject& SceneObject::CreateIn(Scene& scene, std::string name) {
    // The scene need only be alive, not loaded, because builders fill it before it counts as
    // loaded.
    if (!scene.IsAlive()) {
        throw InvalidOperationError("Cannot create '" + name + "' in an unloaded scene.");
    }
    scene._roots.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene)));
    Lifecycle::TreeChanged();
    return *scene._roots.back();
}

SceneObject& SceneObject::GetChild(std::size_t index) const {
    if (index >= _children.size()) {
        throw ArgumentOutOfRangeError("index");
    }
    return *_children[index];
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> result;
    result.reserve(_children.size());
    for (const auto& child : _children) {
        result.push_back(child.get());
    }
    return result;
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> result;
    result.reserve(_components.size());
    for (const auto& component : _components) {
        result.push_back(component.get());
    }
    return result;
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& list = _parent != nullptr ? _parent->_children : _scene->_roots;
    const auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& entry) { return entry.get() == this; });
    return static_cast<std::size_t>(it - list.begin());
}

// The index is the final position. In A, B, C, D, moving A to 2 first leaves B, C, D and then
// gives B, C, A, D. An index past the end means last place, so 9 becomes 3 here.
void SceneObject::SetSiblingIndex(std::size_t index) {
    RequireAlive(*this);
    auto& list = _parent != nullptr ? _parent->_children : _scene->_roots;
    const std::size_t from = SiblingIndex();
    const std::size_t to = std::min(index, list.size() - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
    Lifecycle::TreeChanged();
}

// Follows a path such as "Body/Arm" one level per segment, inactive children included. It takes
// the first match at each level and does not go back: if the first "Body" has no "Arm", a second
// "Body" is not tried.
SceneObject* SceneObject::FindChild(std::string_view namePath) const {
    if (namePath.empty()) {
        return nullptr;
    }
    const SceneObject* current = this;
    while (current != nullptr) {
        const std::size_t slash = namePath.find('/');
        // Without a slash the position is npos, and substr then takes the whole rest as the last
        // name.
        const std::string_view name = namePath.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (!child->_destroying && child->_name == name) {
                next = child.get();
                break;
            }
        }
        if (slash == std::string_view::npos || next == nullptr) {
            return const_cast<SceneObject*>(next);
        }
        current = next;
        namePath.remove_prefix(slash + 1);
    }
    return nullptr;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Read before the flag changes, to compare effective states. Under an inactive parent both are
    // false, so the flag is stored but no activation change is reported.
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    Lifecycle::TreeChanged();
    const bool now = ActiveInHierarchy();
    if (was != now) {
        Lifecycle::ActivationChanged(*this, now);
    }
}

void SceneObject::SetLayerRecursively(int layer) {
    _layer = layer;
    for (const auto& child : _children) {
        child->SetLayerRecursively(layer);
    }
}

// Moves the object with its subtree. With a null parent it becomes a root of the scene it is
// already in. When keepWorldPosition is false, the local transform values are left as they are.
void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    RequireAlive(*this);
    if (parent != nullptr) {
        RequireAlive(*parent);
    }
    if (parent == _parent) {
        return;
    }
    // The walk begins at the new parent itself, so making an object its own parent is caught as
    // well as making it a child of its descendant. Either would create a cycle without end.
    for (const SceneObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            throw InvalidOperationError("Cannot make '" + _name +
                                        "' a child of itself or of its own descendant.");
        }
    }
    // World values and activity depend on the old parent chain, so they are read before the object
    // leaves it.
    const Vector3 worldPosition = _transform.Position();
    const Quaternion worldRotation = _transform.Rotation();
    const Vector3 worldScale = _transform.LossyScale();
    const bool was = ActiveInHierarchy();

    // Must come before _parent is reassigned, since Detach finds the owning list through the old
    // parent.
    std::unique_ptr<SceneObject> self = Detach();
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(std::move(self));
        if (parent->_scene != _scene) {
            SetSceneRecursively(*parent->_scene);
        }
    } else {
        _scene->_roots.push_back(std::move(self));
    }
    Lifecycle::TreeChanged();

    if (keepWorldPosition) {
        _transform.SetPosition(worldPosition);
        _transform.SetRotation(worldRotation);
        // The local scale is the world scale divided by the new parent's, per axis: world 2 under
        // a parent of 4 gives 0.5.
        const Vector3 parentScale = parent != nullptr ? parent->_transform.LossyScale() : Vector3::One();
        Vector3 local = _transform.LocalScale();
        // A zero parent scale leaves nothing to divide by; that axis keeps its local value.
        local.x = parentScale.x != 0.0f ? worldScale.x / parentScale.x : local.x;
        local.y = parentScale.y != 0.0f ? worldScale.y / parentScale.y : local.y;
        local.z = parentScale.z != 0.0f ? worldScale.z / parentScale.z : local.z;
        _transform.SetLocalScale(local);
    }

    // Compared last, so anything reacting to the change sees the final parent and transform.
    const bool now = ActiveInHierarchy();
    if (was != now) {
        Lifecycle::ActivationChanged(*this, now);
    }
}

// Moves the whole tree, not just this object: called on a child, it takes the topmost ancestor and
// everything below it along.
void SceneObject::MarkPersistent() {
    RequireAlive(*this);
    SceneObject* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    Scene& persistent = Engine::Get().Scenes().PersistentScene();
    if (root->_scene == &persistent) {
        return;
    }
    // Detach looks in the roots of the old scene, so the scene links are changed only after it.
    std::unique_ptr<SceneObject> owned = root->Detach();
    persistent._roots.push_back(std::move(owned));
    Lifecycle::TreeChanged();
    root->SetSceneRecursively(persistent);
}

bool SceneObject::IsPersistent() const {
    return _scene == &Engine::Get().Scenes().PersistentScene();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    if (!IsAlive()) {
        throw InvalidOperationError("Cannot add a component to the destroyed object '" + _name + "'.");
    }
    // The owner is set before Lifecycle hears of the component, so its creation handling can
    // already reach the object.
    component->_object = this;
    // Taken before the move empties the pointer. The component itself stays in place on the heap.
    Component& added = *component;
    _components.push_back(std::move(component));
    Lifecycle::TreeChanged();
    Lifecycle::Created(added);
}

bool SceneObject::SendMessage(std::string_view name, const std::any& argument, SendMessageOptions options) {
    const bool taken = OfferMessage(name, argument, false);
    if (!taken && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage " + std::string(name) + " has no receiver!");
    }
    return taken;
}

bool SceneObject::BroadcastMessage(std::string_view name, const std::any& argument, SendMessageOptions options) {
    const bool taken = OfferMessage(name, argument, true);
    if (!taken && options == SendMessageOptions::RequireReceiver) {
        Log::Error("BroadcastMessage " + std::string(name) + " has no receiver!");
    }
    return taken;
}

// Returns true when at least one receiver took the message. Children repeat the activity check for
// themselves, so inactive branches are left out.
bool SceneObject::OfferMessage(std::string_view name, const std::any& argument, bool descendants) {
    if (!IsAlive() || !ActiveInHierarchy()) {
        return false;
    }
    bool taken = false;
    // Snapshots: a receiver may add or destroy components and children.
    for (Component* component : Components()) {
        // An earlier receiver may have destroyed this component after the snapshot was made.
        if (component->IsAlive() && !component->IsDestroying()) {
            // The call stands left of the || so that it runs even when someone has already taken
            // the message. The other way round, delivery would stop at the first taker.
            taken = component->ReceiveMessage(name, argument) || taken;
        }
    }
    if (descendants) {
        for (SceneObject* child : Children()) {
            taken = child->OfferMessage(name, argument, true) || taken;
        }
    }
    return taken;
}

void SceneObject::RequireAlive(const SceneObject& object) {
    if (!object.IsAlive()) {
        throw InvalidOperationError("The object '" + object._name + "' has been destroyed.");
    }
}

// Hands ownership to the caller, who must insert the object elsewhere, or it is destroyed along
// with the returned pointer. The parent and scene links still name the old place.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& list = _parent != nullptr ? _parent->_children : _scene->_roots;
    const auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& entry) { return entry.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    Lifecycle::TreeChanged();
    return self;
}

// Changes only the scene links of the subtree. Moving the root between the owning lists is left to
// the caller.
void SceneObject::SetSceneRecursively(Scene& scene) {
    _scene = &scene;
    for (const auto& child : _children) {
        child->SetSceneRecursively(scene);
    }
}

}  // namespace platform

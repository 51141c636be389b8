/*
 * Gives a transform its place in the tree and its world values. The hierarchy is held by the scene
 * objects, so parent and child calls go through the owning object and come back as transforms.
 * World values are not cached: each getter recurses through the parents up to the root, and each
 * world setter converts into the parent's space and stores only local values.
 */
#include "platform/engine/Transform.hpp"

#include "platform/engine/SceneObject.hpp"

namespace platform {

std::shared_ptr<const ObjectLife> Transform::Life() const {
    return _object.Life();
}

Transform* Transform::Parent() const {
    SceneObject* parent = _object.Parent();
    return parent != nullptr ? &parent->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    _object.SetParent(parent != nullptr ? &parent->Object() : nullptr, keepWorldPosition);
}

std::size_t Transform::ChildCount() const {
    return _object.ChildCount();
}

Transform& Transform::GetChild(std::size_t index) const {
    return _object.GetChild(index).transform();
}

Transform* Transform::Find(std::string_view namePath) const {
    SceneObject* found = _object.FindChild(namePath);
    return found != nullptr ? &found->transform() : nullptr;
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    SetEuler({NormalizeAngle(degrees.x), NormalizeAngle(degrees.y), NormalizeAngle(degrees.z)});
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Transform* parent = Parent();
    // The parent's matrix stands on the left, so a point passes through the local matrix first.
    return parent != nullptr ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = Parent();
    // Under an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored
    // as (2, 0, 0).
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * LocalRotation() : LocalRotation();
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = Parent();
    // Solves world = parent * local for local; the inverse must stay on the left, since quaternion
    // products do not commute.
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    // Multiplies per axis and ignores rotation: (2, 2, 2) over (3, 1, 1) gives (6, 2, 2).
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

}  // namespace platform

#pragma once

#include "platform/engine/Matrix4x4.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector3.hpp"

#include <cstddef>
#include <memory>
#include <string_view>

namespace platform {

class SceneObject;
struct ObjectLife;

// Position, rotation and scale of a scene object relative to its parent, and the
// conversions between its local space and the world. Every scene object has exactly one,
// living and dying with it. Rotations are Euler degrees (z, then x, then y) normalised to
// [0, 360); scales may be negative to mirror. The world matrix is parent * T * R * S,
// computed on demand from the chain of parents. World rotation and scale of a child of a
// non-uniformly scaled, rotated parent are approximate (a skew cannot be expressed).
class Transform {
public:
    explicit Transform(SceneObject& object) : _object(object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return _object; }
    // The owner's liveness, so that a WeakHandle<Transform> reads null with its object.
    std::shared_ptr<const ObjectLife> Life() const;

    Transform* Parent() const;
    // Moves the object under `parent` (null: to the root of its scene). With
    // keepWorldPosition the world position, rotation and scale stay as they were; without
    // it the local values stay.
    void SetParent(Transform* parent, bool keepWorldPosition = true);
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;
    // A descendant by name path ("a/b/c"), direct children first; null when missing.
    Transform* Find(std::string_view namePath) const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { _localPosition = position; }
    Vector3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 degrees);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) { SetEuler(rotation.EulerAngles()); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { _localScale = scale; }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the local scales up the chain.
    Vector3 LossyScale() const;

    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(_localPosition, LocalRotation(), _localScale); }
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    Vector3 TransformPoint(Vector3 point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const {
        return WorldToLocalMatrix().MultiplyPoint3x4(point);
    }
    // Directions turn with the rotations only; scale does not change them.
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Rotation().Inverse() * direction; }
    // Offsets turn and scale (no translation).
    Vector3 TransformVector(Vector3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const {
        return WorldToLocalMatrix().MultiplyVector(vector);
    }

private:
    // The angles, normalised, and the rotation made of them, which every matrix asks for.
    void SetEuler(Vector3 degrees) {
        _localEuler = degrees;
        _localRotation = Quaternion::Euler(degrees);
    }

    SceneObject& _object;
    Vector3 _localPosition;
    Vector3 _localEuler;
    Quaternion _localRotation = Quaternion::Euler(_localEuler);
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
};

}  // namespace platform

#pragma once

#include "game/root/tween/ITarget.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Tween {

// The tween library's target component, added on demand (GetInstance) to the scene object
// whose node, graphic or renderer is animated. This base drives the node; it has no colour:
// reading Color logs "Color is not supported by unspecified TweenTarget component on game
// object {name}" and gives opaque white, writing logs the same and changes nothing.
// Visible is the object's own active flag. Destroying the component stops its tweens.
class TweenTarget : public platform::Component, public ITarget {
public:
    // The component of kind T on the object (one of a kind derived from T counts), added
    // when there is none.
    template <class T>
    static T& GetInstance(platform::SceneObject& object) {
        if (T* existing = object.GetComponent<T>()) {
            return *existing;
        }
        return object.AddComponent<T>();
    }

    platform::Vector3 Scale() const override;
    void SetScale(platform::Vector3 scale) override;
    platform::Vector3 Position() const override;
    void SetPosition(platform::Vector3 position) override;
    platform::Vector3 LocalPosition() const override;
    void SetLocalPosition(platform::Vector3 position) override;
    platform::Vector3 Rotation() const override;
    void SetRotation(platform::Vector3 degrees) override;
    platform::Vector3 LocalRotation() const override;
    void SetLocalRotation(platform::Vector3 degrees) override;
    platform::Color Color() const override;
    void SetColor(platform::Color color) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;

    void RunTween(std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default) override;
    void StopTween(const BaseTween& tween) override;
    void StopTween(int tag) override;
    void StopAllTweens() override;
    platform::Component& TargetComponent() override { return *this; }

protected:
    void OnDestroy() override;
};
}  // namespace Tween

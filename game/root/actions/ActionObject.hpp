#pragma once

#include "game/root/SceneComponent.hpp"
#include "game/root/actions/IActionTarget.hpp"
#include "platform/engine/Vector2.hpp"

namespace Alpha {

// The component base of every control and of many scene components: an action target over
// its own node. Size and Color are only stored here; controls override them and Visible
// as their kinds need. Destroying the component stops its running actions (their
// callbacks are not called); a subclass overriding OnDestroy calls this one.
class ActionObject : public SceneComponent, public IActionTarget {
public:
    virtual platform::Vector2 Size() const { return _size; }
    virtual void SetSize(platform::Vector2 size) { _size = size; }

    platform::Vector3 Position() const override;
    void SetPosition(platform::Vector3 position) override;
    platform::Vector3 Rotation() const override;
    void SetRotation(platform::Vector3 degrees) override;
    platform::Vector3 Scale() const override;
    void SetScale(platform::Vector3 scale) override;
    platform::Color Color() const override { return _color; }
    void SetColor(platform::Color color) override { _color = color; }
    // The scene object's own active flag (hiding also hides its children).
    bool Visible() const override;
    void SetVisible(bool visible) override;
    bool ActionsLocalMode() const override { return _local; }
    void SetActionsLocalMode(bool local) override { _local = local; }

    void RunAction(std::shared_ptr<Action> action) override;
    void StopAction(const Action& action) override;
    void StopAction(int tag) override;
    void StopAllActions() override;
    bool Exists() const override { return IsAlive(); }

protected:
    void OnDestroy() override;

    platform::Vector2 _size;
    platform::Color _color = platform::Color::White();
    bool _local = false;
};

}  // namespace Alpha

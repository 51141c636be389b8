#pragma once

#include "game/root/SceneComponent.hpp"
#include "game/root/actions/IActionTarget.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <vector>

namespace Alpha {

// A node of the world map's own tree, kept beside the scene hierarchy: everything drawn on
// the map is one. The tree cascades a colour and an opacity from parent to children (fading
// the map controller fades every region and decoration under it) and makes each node an
// action target, so the action library animates map elements as it animates controls.
//
// The displayed colour is the own colour, with red, green and blue multiplied by the
// parent's displayed ones when the parent cascades colour, and alpha by the parent's when it
// cascades opacity. A change travels down only through nodes whose flags pass it on and
// stops at the first node whose displayed colour stays the same.
class MapObject : public SceneComponent, public IActionTarget {
public:
    // Authored per node; these are what a node made at run time gets.
    bool CascadeOpacity = true;
    bool CascadeColor = false;

    platform::Color Color() const override { return _color; }
    // Equal values (the engine's colour tolerance) change nothing.
    void SetColor(platform::Color color) override;
    float Opacity() const { return _color.a; }
    void SetOpacity(float opacity);
    platform::Color DisplayedColor() const { return _displayedColor; }
    float DisplayedOpacity() const { return _displayedColor.a; }

    platform::Vector3 Scale() const override;
    void SetScale(platform::Vector3 scale) override;
    platform::Vector3 Position() const override;
    void SetPosition(platform::Vector3 position) override;
    platform::Vector3 Rotation() const override;
    void SetRotation(platform::Vector3 degrees) override;
    // The scene object's own active flag, not the one inherited from its ancestors.
    bool Visible() const override;
    void SetVisible(bool visible) override;
    bool ActionsLocalMode() const override { return _actionsLocalMode; }
    void SetActionsLocalMode(bool local) override { _actionsLocalMode = local; }

    void RunAction(std::shared_ptr<Action> action) override;
    void StopAction(const Action& action) final;
    void StopAction(int tag) final;
    void StopAllActions() final;
    bool Exists() const override { return IsAlive(); }

    // The parent set by AddChild while it lives; else the first MapObject found on the
    // transform's ancestors, kept for the next call; null when none has one.
    MapObject* GetParent();
    // Takes the child from its old parent, appends it, parents its transform here (keeping
    // its world position) and recomputes its displayed colour.
    void AddChild(MapObject& child);
    // False, changing nothing, when the child is not one of this node's.
    bool RemoveChild(MapObject& child);
    void RemoveFromParent();
    // The live children in order.
    std::vector<MapObject*> GetChildren() const;

    virtual void UpdateAndCascadeColor();

protected:
    // Called once the displayed colour has changed; the base does nothing.
    virtual void OnColorChanged() {}
    void OnDestroy() override;

private:
    bool _actionsLocalMode = true;
    std::vector<platform::WeakHandle<MapObject>> _children;
    platform::Color _color = platform::Color::White();
    platform::Color _displayedColor = platform::Color::White();
    platform::WeakHandle<MapObject> _parent;
};

}  // namespace Alpha

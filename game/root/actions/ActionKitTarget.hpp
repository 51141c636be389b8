#pragma once

#include "game/root/actions/ActionTransformTarget.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/TextMesh.hpp"

namespace Alpha {

// Runs actions on a sprite or a text mesh of the sprite kit: its colour, and Visible as the
// enabled flag of the renderer on its object. With `transformScale` the scale actions
// drive the node's scale (children included); without it, the kit component's own scale.
// The target is gone for the manager once the component is destroyed.
template <class Kit, bool DefaultTransformScale>
class ActionKitTarget final : public ActionTransformTarget {
public:
    explicit ActionKitTarget(Kit& component, bool transformScale = DefaultTransformScale, bool local = true)
        : ActionTransformTarget(component.Object().transform(), local), _target(&component),
          _transformScale(transformScale) {}

    // Null once the component has been destroyed.
    Kit* Target() const { return _target.Get(); }

    platform::Vector3 Scale() const override {
        return _transformScale ? ActionTransformTarget::Scale() : _target->Scale();
    }
    void SetScale(platform::Vector3 scale) override {
        if (_transformScale) {
            ActionTransformTarget::SetScale(scale);
        } else {
            _target->SetScale(scale);
        }
    }
    platform::Color Color() const override { return _target->Color(); }
    void SetColor(platform::Color color) override { _target->SetColor(color); }
    bool Visible() const override { return DrawingRenderer().Enabled(); }
    void SetVisible(bool visible) override { DrawingRenderer().SetEnabled(visible); }
    bool Exists() const override { return ActionTransformTarget::Exists() && _target.Get() != nullptr; }

private:
    platform::MeshRenderer& DrawingRenderer() const {
        platform::MeshRenderer* renderer = _target->Renderer();
        if (renderer == nullptr) {
            throw platform::NullReferenceError();
        }
        return *renderer;
    }

    platform::WeakHandle<Kit> _target;
    bool _transformScale;
};

// Scales the sprite's own scale by default.
using ActionSpriteTarget = ActionKitTarget<platform::BaseSprite, false>;
// Scales the node by default.
using ActionTextMeshTarget = ActionKitTarget<platform::TextMesh, true>;

}  // namespace Alpha

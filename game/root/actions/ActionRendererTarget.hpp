#pragma once

#include "game/root/actions/ActionTransformTarget.hpp"
#include "game/root/actions/renderer_colors.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/sprites/SpriteRenderer.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace Alpha {

// Runs actions on a renderer: position, rotation and scale on its node, colour through
// renderer_colors.hpp, and Visible as the renderer's enabled flag, so hiding stops that
// renderer drawing while the node's children stay shown. The target is gone for the
// manager once the renderer is destroyed.
template <class R>
class ActionRendererTarget final : public ActionTransformTarget {
public:
    explicit ActionRendererTarget(R& renderer, bool local = true)
        : ActionTransformTarget(renderer.Object().transform(), local), _renderer(&renderer) {}

    // Null once the renderer has been destroyed.
    R* Target() const { return _renderer.Get(); }

    platform::Color Color() const override { return RendererColor(*_renderer); }
    void SetColor(platform::Color color) override { SetRendererColor(*_renderer, color); }
    bool Visible() const override { return _renderer->Enabled(); }
    void SetVisible(bool visible) override { _renderer->SetEnabled(visible); }
    bool Exists() const override { return ActionTransformTarget::Exists() && _renderer.Get() != nullptr; }

private:
    platform::WeakHandle<R> _renderer;
};

// A plain sprite renderer's own colour.
using ActionSpriteRendererTarget = ActionRendererTarget<platform::SpriteRenderer>;
// The colour of the renderer's shared material: every renderer sharing it changes too.
using ActionMeshRendererTarget = ActionRendererTarget<platform::MeshRenderer>;

}  // namespace Alpha

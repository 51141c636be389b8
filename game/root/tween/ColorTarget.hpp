#pragma once

#include "game/root/tween/TweenTarget.hpp"
#include "game/root/tween/target_colors.hpp"
#include "platform/engine/Graphic.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/sprites/SpriteRenderer.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace Tween {

// A target whose colour is that of a `C` on the same object (target_colors.hpp), looked up
// on first use and again once the cached one has been destroyed. Without one, the colour
// acts as the base target's (a warning, opaque white).
template <class C>
class ColorTarget : public TweenTarget {
public:
    C* Target() const {
        if (_target.Get() == nullptr) {
            _target = Object().template GetComponent<C>();
        }
        return _target.Get();
    }

    platform::Color Color() const override {
        const C* target = Target();
        return target != nullptr ? RendererColor(*target) : TweenTarget::Color();
    }
    void SetColor(platform::Color color) override {
        if (C* target = Target()) {
            SetRendererColor(*target, color);
        } else {
            TweenTarget::SetColor(color);
        }
    }

private:
    mutable platform::WeakHandle<C> _target;
};

// A canvas-UI graphic's colour.
class GraphicTarget : public ColorTarget<platform::Graphic> {};
// The main colour of the renderer's shared material: every renderer sharing it changes.
class RendererTarget : public ColorTarget<platform::Renderer> {};
// A plain sprite renderer's colour.
class SpriteRendererTarget : public ColorTarget<platform::SpriteRenderer> {};

}  // namespace Tween

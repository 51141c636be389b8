#pragma once

#include "game/root/tween/ColorTarget.hpp"
#include "game/root/tween/TransformTarget.hpp"
#include "game/root/tween/TweenTarget.hpp"

#include <memory>

namespace platform {
class Selectable;
class Transform;
}  // namespace platform

// The entry points of the tween library: for a node's transform, any component, a canvas-UI
// graphic, a renderer, a sprite renderer or a selectable control, they get or add the
// matching target component on the object (TweenTarget::GetInstance) and hand the call
// to the manager. The component form reuses a target of any kind already on the object; a
// selectable's target is the GraphicTarget on its target graphic's object (a selectable
// without a target graphic has nothing to animate: running logs an error).
namespace Tween {

TransformTarget& GetTweenTarget(platform::Transform& transform);
TweenTarget& GetTweenTarget(platform::Component& component);
GraphicTarget& GetTweenTarget(platform::Graphic& graphic);
RendererTarget& GetTweenTarget(platform::Renderer& renderer);
SpriteRendererTarget& GetTweenTarget(platform::SpriteRenderer& renderer);

template <class Obj>
void RunTween(Obj& obj, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default) {
    GetTweenTarget(obj).RunTween(std::move(tween), timeMode);
}
template <class Obj>
void StopTween(Obj& obj, const BaseTween& tween) {
    GetTweenTarget(obj).StopTween(tween);
}
template <class Obj>
void StopTween(Obj& obj, int tag) {
    GetTweenTarget(obj).StopTween(tag);
}
template <class Obj>
void StopAllTweens(Obj& obj) {
    GetTweenTarget(obj).StopAllTweens();
}

void RunTween(platform::Selectable& selectable, std::shared_ptr<BaseTween> tween,
              TimeMode timeMode = TimeMode::Default);
void StopTween(platform::Selectable& selectable, const BaseTween& tween);
void StopTween(platform::Selectable& selectable, int tag);
void StopAllTweens(platform::Selectable& selectable);

}  // namespace Tween

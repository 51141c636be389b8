/*
 * Finds or adds the target component that fits an engine object, then lets that target run or stop
 * tweens. The GetTweenTarget overloads differ only in the target kind they ask for and are picked
 * by the argument's static type. Selectable controls take one more step, from the control to its
 * graphic, and that step can come up empty.
 */
#include "game/root/tween/tween_extensions.hpp"

#include "platform/engine/Selectable.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/io/Log.hpp"

namespace Tween {

namespace {

// Null means the control has no target graphic; callers must test for it. Dereferencing as Graphic
// selects the GraphicTarget overload.
GraphicTarget* SelectableTarget(platform::Selectable& selectable) {
    platform::Graphic* graphic = selectable.TargetGraphic();
    return graphic != nullptr ? &GetTweenTarget(*graphic) : nullptr;
}

}  // namespace

TransformTarget& GetTweenTarget(platform::Transform& transform) {
    return TweenTarget::GetInstance<TransformTarget>(transform.Object());
}

TweenTarget& GetTweenTarget(platform::Component& component) {
    return TweenTarget::GetInstance<TweenTarget>(component.Object());
}

GraphicTarget& GetTweenTarget(platform::Graphic& graphic) {
    return TweenTarget::GetInstance<GraphicTarget>(graphic.Object());
}

RendererTarget& GetTweenTarget(platform::Renderer& renderer) {
    return TweenTarget::GetInstance<RendererTarget>(renderer.Object());
}

// Picked only when the caller's static type is a sprite renderer; one held as a plain Renderer
// goes through the overload above.
SpriteRendererTarget& GetTweenTarget(platform::SpriteRenderer& renderer) {
    return TweenTarget::GetInstance<SpriteRendererTarget>(renderer.Object());
}

// Without a graphic the tween is never started, and the error names the object so the control can
// be found.
void RunTween(platform::Selectable& selectable, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    if (GraphicTarget* target = SelectableTarget(selectable)) {
        target->RunTween(std::move(tween), timeMode);
    } else {
        platform::Log::Error("RunTween: the selectable control on " + selectable.Object().Name() +
                             " has no target graphic");
    }
}

// Silent without a graphic, unlike RunTween: there is no target whose tweens could be stopped.
void StopTween(platform::Selectable& selectable, const BaseTween& tween) {
    if (GraphicTarget* target = SelectableTarget(selectable)) {
        target->StopTween(tween);
    }
}

void StopTween(platform::Selectable& selectable, int tag) {
    if (GraphicTarget* target = SelectableTarget(selectable)) {
        target->StopTween(tag);
    }
}

void StopAllTweens(platform::Selectable& selectable) {
    if (GraphicTarget* target = SelectableTarget(selectable)) {
        target->StopAllTweens();
    }
}

}  // namespace Tween

/*
 * Brings child objects into line with the current sprite's attach points. Refresh looks up each
 * point's child with Point, creates it if there is none, and places it again either way. The
 * handles are weak: Point passes over a child that is gone, and the next Refresh makes a new one.
 */
#include "platform/sprites/SpriteAttachPoints.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/SpriteDefinition.hpp"

namespace platform {

void SpriteAttachPoints::Refresh() {
    const auto* sprite = Object().GetComponent<BaseSprite>();
    const SpriteDefinition* definition = sprite != nullptr ? sprite->CurrentSprite() : nullptr;
    if (definition == nullptr) {
        return;
    }
    for (const SpriteAttachPoint& point : definition->attachPoints) {
        SceneObject* child = Point(point.name);
        if (child == nullptr) {
            child = &SceneObject::Create(point.name, &Object());
            _points.emplace_back(child);
        }
        // A scale of (-1, 1) puts a point at (10, 4) at (-10, 4), on the mirrored side.
        const Vector3 scale = sprite->Scale();
        child->transform().SetLocalPosition(
            {point.position.x * scale.x, point.position.y * scale.y, point.position.z});
        child->transform().SetLocalEulerAngles({0.0f, 0.0f, point.angle});
    }
}

SceneObject* SpriteAttachPoints::Point(std::string_view name) const {
    for (const auto& point : _points) {
        if (point && point->Name() == name) {
            return point.Get();
        }
    }
    return nullptr;
}

}  // namespace platform

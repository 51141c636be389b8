#include "screens/gameplay/avatar/Mask.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <cmath>

namespace Alpha {

Mask& Mask::Create(platform::SceneObject& parent) {
    platform::SceneObject& object = platform::SceneObject::Create("Mask");
    object.SetParent(&parent, false);
    object.SetLayer(parent.Layer());
    return object.AddComponent<Mask>();
}

std::vector<Mask*>& Mask::Masks() {
    static std::vector<Mask*> masks;
    return masks;
}

void Mask::Awake() {
    Masks().push_back(this);
}

void Mask::OnDestroy() {
    std::erase(Masks(), this);
}

void Mask::SetTargets(const std::vector<platform::SceneObject*>& targets) {
    _targets.assign(targets.begin(), targets.end());
    Apply();
}

bool Mask::Covers(platform::Vector3 world) const {
    if (!Object().ActiveInHierarchy()) {
        return false;
    }
    const platform::Vector3 centre = Object().transform().Position();
    const platform::Vector3 scale = Object().transform().LossyScale();
    return std::abs(world.x - centre.x) <= std::abs(scale.x) * 0.5f &&
           std::abs(world.y - centre.y) <= std::abs(scale.y) * 0.5f;
}

bool Mask::AnyCovers(platform::Vector3 world) {
    return std::ranges::any_of(Masks(), [world](const Mask* mask) { return mask->Covers(world); });
}

void Mask::Apply() {
    for (const auto& handle : _targets) {
        if (platform::SceneObject* target = handle.Get()) {
            const bool shown = !AnyCovers(target->transform().Position());
            for (platform::Renderer* renderer : target->GetComponents<platform::Renderer>()) {
                renderer->SetEnabled(shown);
            }
        }
    }
}

void Mask::LateUpdate() {
    Apply();
}

}  // namespace Alpha

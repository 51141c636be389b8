/*
 * Switches the renderers of target objects on or off depending on whether an active mask's square
 * touches them. Each mask registers itself in one shared list in Awake and leaves it in OnDestroy.
 * Apply tests its own targets against that whole list, first by the area of their meshes and then
 * by their origin.
 */
#include "screens/gameplay/avatar/Mask.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Alpha {

Mask& Mask::Create(platform::SceneObject& parent) {
    platform::SceneObject& object = platform::SceneObject::Create("Mask");
    object.SetParent(&parent, false);
    object.SetLayer(parent.Layer());
    return object.AddComponent<Mask>();
}

// A static inside the function is created at first use, so it exists before the first mask
// registers.
std::vector<Mask*>& Mask::Masks() {
    static std::vector<Mask*> masks;
    return masks;
}

void Mask::Awake() {
    Masks().push_back(this);
}

// The list holds raw pointers, so a mask has to leave it before it is gone.
void Mask::OnDestroy() {
    std::erase(Masks(), this);
}

// Replaces the earlier list; an object dropped from it keeps the renderer state it last had.
void Mask::SetTargets(const std::vector<platform::SceneObject*>& targets) {
    _targets.assign(targets.begin(), targets.end());
    Apply();
}

// The scale is the full side length, hence the halves, and abs keeps a mirrored scale working.
// Depth is ignored, and a point on the border counts as covered.
bool Mask::Covers(platform::Vector3 world) const {
    if (!Object().ActiveInHierarchy()) {
        return false;
    }
    const platform::Vector3 centre = Object().transform().Position();
    const platform::Vector3 scale = Object().transform().LossyScale();
    return std::abs(world.x - centre.x) <= std::abs(scale.x) * 0.5f &&
           std::abs(world.y - centre.y) <= std::abs(scale.y) * 0.5f;
}

// Unlike in Covers, touching edges do not count: a text ending at 280 stays visible beside a mask
// that starts at 280.
bool Mask::Overlaps(const platform::Vector3& min, const platform::Vector3& max) const {
    if (!Object().ActiveInHierarchy()) {
        return false;
    }
    const platform::Vector3 centre = Object().transform().Position();
    const platform::Vector3 scale = Object().transform().LossyScale();
    const float halfX = std::abs(scale.x) * 0.5f;
    const float halfY = std::abs(scale.y) * 0.5f;
    return min.x < centre.x + halfX && max.x > centre.x - halfX && min.y < centre.y + halfY &&
           max.y > centre.y - halfY;
}

bool Mask::AnyCovers(const platform::SceneObject& target) {
    for (const platform::Renderer* renderer : target.GetComponentsInChildren<platform::Renderer>(true)) {
        const platform::Mesh* mesh = renderer->DrawnMesh();
        if (mesh == nullptr || mesh->Vertices().empty()) {
            continue;
        }
        // From the vertices: not every mesh keeps its bounds up to date (text meshes do not).
        const platform::Transform& at = renderer->Object().transform();
        const platform::Vector3 position = at.Position();
        const platform::Vector3 scale = at.LossyScale();
        // Starts as an inverted box, so the first vertex sets both corners. Only position and
        // scale are applied to the vertices, not rotation.
        platform::Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 0};
        platform::Vector3 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(), 0};
        for (const platform::Vector3& vertex : mesh->Vertices()) {
            const float x = position.x + vertex.x * scale.x;
            const float y = position.y + vertex.y * scale.y;
            min = {std::min(min.x, x), std::min(min.y, y), 0};
            max = {std::max(max.x, x), std::max(max.y, y), 0};
        }
        if (std::ranges::any_of(Masks(), [&](const Mask* mask) { return mask->Overlaps(min, max); })) {
            return true;
        }
    }
    // Catches targets with no vertices to measure, such as an empty text.
    const platform::Vector3 origin = target.transform().Position();
    return std::ranges::any_of(Masks(), [&](const Mask* mask) { return mask->Covers(origin); });
}

void Mask::Apply() {
    for (const auto& handle : _targets) {
        if (platform::SceneObject* target = handle.Get()) {
            const bool shown = !AnyCovers(*target);
            for (platform::Renderer* renderer : target->GetComponentsInChildren<platform::Renderer>(true)) {
                // Runs every frame through LateUpdate, so an enabled state set elsewhere on these
                // renderers is overwritten.
                renderer->SetEnabled(shown);
            }
        }
    }
}

void Mask::LateUpdate() {
    Apply();
}

}  // namespace Alpha

/*
 * Finds the pixel rectangles that drawn objects cover by projecting the vertices of their meshes
 * through a camera picked by layer, and does the arithmetic that combines such rectangles. Both
 * object queries start an empty Extent, let AddDrawn walk the subtree and widen it, then have
 * RectOf turn it into a rectangle or none. The camera is looked up anew each time, so no state
 * stays between calls.
 */
#include "app/screen_rect.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <limits>

namespace app {

namespace {

// The index comes from one call of AllCameras and is used on a second, so both must see the same
// list.
const platform::Camera* CameraOf(int layer) {
    const std::optional<std::size_t> index = CameraIndexOf(layer);
    return index ? platform::Camera::AllCameras()[*index] : nullptr;
}

// Starts inside out, so the first point replaces both corners without a special case: adding (3,
// 5) makes min and max both (3, 5).
struct Extent {
    platform::Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    platform::Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool empty = true;

    void Add(platform::Vector2 point) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
        empty = false;
    }
};

void AddDrawn(const platform::SceneObject& object, std::optional<int> layer, Extent& extent) {
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // An object on another layer gets no camera and adds nothing, yet its children are still
    // visited, since one of them may lie on the wanted layer.
    const platform::Camera* camera = !layer || *layer == object.Layer() ? CameraOf(object.Layer()) : nullptr;
    for (const platform::Renderer* renderer : object.GetComponents<platform::Renderer>()) {
        const platform::Mesh* mesh = renderer->Enabled() ? renderer->DrawnMesh() : nullptr;
        if (camera == nullptr || mesh == nullptr || mesh->Triangles().empty()) {
            continue;
        }
        const platform::Matrix4x4 toWorld = object.transform().LocalToWorldMatrix();
        for (const platform::Vector3& vertex : mesh->Vertices()) {
            extent.Add(camera->WorldToScreenPoint(toWorld.MultiplyPoint3x4(vertex)).XY());
        }
    }
    for (const platform::SceneObject* child : object.Children()) {
        AddDrawn(*child, layer, extent);
    }
}

std::optional<platform::Rect> RectOf(const Extent& extent) {
    if (extent.empty) {
        return std::nullopt;
    }
    return platform::Rect{extent.min.x, extent.min.y, extent.max.x - extent.min.x, extent.max.y - extent.min.y};
}

}  // namespace

std::optional<std::size_t> CameraIndexOf(int layer) {
    const std::vector<platform::Camera*> cameras = platform::Camera::AllCameras();
    // The test comes before the decrement, so the body sees size - 1 down to 0 and an empty list
    // never enters it. Cameras that draw into a texture are passed over.
    for (std::size_t i = cameras.size(); i-- > 0;) {
        if (!cameras[i]->TargetTexture() && cameras[i]->SeesLayer(layer)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<platform::Vector2> ScreenPoint(platform::Vector3 world, int layer) {
    const platform::Camera* camera = CameraOf(layer);
    if (camera == nullptr) {
        return std::nullopt;
    }
    return camera->WorldToScreenPoint(world).XY();
}

std::optional<platform::Rect> ScreenRect(const platform::SceneObject& object) {
    Extent extent;
    AddDrawn(object, std::nullopt, extent);
    return RectOf(extent);
}

std::optional<platform::Rect> ScreenRectOnLayer(const platform::SceneObject& object, int layer) {
    Extent extent;
    AddDrawn(object, layer, extent);
    return RectOf(extent);
}

std::optional<platform::Rect> Intersection(const std::optional<platform::Rect>& a, const platform::Rect& b) {
    if (!a) {
        return std::nullopt;
    }
    const float left = std::max(a->x, b.x);
    const float bottom = std::max(a->y, b.y);
    const float right = std::min(a->x + a->width, b.x + b.width);
    const float top = std::min(a->y + a->height, b.y + b.height);
    // Touching edges still meet: spans 0 to 10 and 10 to 20 give a width of 0, not none.
    if (right < left || top < bottom) {
        return std::nullopt;
    }
    return platform::Rect{left, bottom, right - left, top - bottom};
}

std::optional<platform::Rect> Union(const std::optional<platform::Rect>& a, const std::optional<platform::Rect>& b) {
    if (!a || !b) {
        return a ? a : b;
    }
    const float left = std::min(a->x, b->x);
    const float bottom = std::min(a->y, b->y);
    const float right = std::max(a->x + a->width, b->x + b->width);
    const float top = std::max(a->y + a->height, b->y + b->height);
    return platform::Rect{left, bottom, right - left, top - bottom};
}

bool Contains(const platform::Rect& rect, platform::Vector2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}

// Two opposite corners are enough for upright rectangles; points on the edge count as inside.
bool Contains(const platform::Rect& outer, const platform::Rect& inner) {
    return Contains(outer, platform::Vector2(inner.x, inner.y)) &&
           Contains(outer, platform::Vector2(inner.x + inner.width, inner.y + inner.height));
}

}  // namespace app

/*
 * Turns a screen point into the front-most collider under it. Hit() first checks that the layer
 * and its camera are on and that the pixel rectangle holds the point, then converts it to world x
 * and y and asks the colliders of the walked scenes for their depth there. The camera is looked up
 * afresh on each call, so no pointer to it is kept.
 */
#include "platform/gestures/CameraLayer2D.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/gestures/Collider.hpp"
#include "platform/render/Camera.hpp"

namespace platform {

namespace {

constexpr float LevelDepth = 1e-3f;

// Half-open: the edges at x + width and y + height are left out, so two rectangles side by side do
// not both claim a point on their shared edge.
bool Contains(const Rect& rect, Vector2 point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

}  // namespace

Camera* CameraLayer2D::Camera() const {
    return Object().GetComponent<platform::Camera>();
}

std::optional<TouchHit> CameraLayer2D::Hit(Vector2 screen) {
    const platform::Camera* camera = Camera();
    if (!IsActiveAndEnabled() || camera == nullptr || !camera->IsActiveAndEnabled() ||
        !Contains(camera->PixelRect(), screen)) {
        return std::nullopt;
    }
    const Vector2 world = ScreenToWorld(screen).XY();
    Collider* best = nullptr;
    float bestZ = 0.0f;
    for (Scene* scene : Engine::Get().Scenes().WalkOrder()) {
        for (SceneObject* root : scene->GetRootObjects()) {
            for (Collider* collider : root->GetComponentsInChildren<Collider>()) {
                if (!collider->Enabled() || !camera->SeesLayer(collider->Object().Layer())) {
                    continue;
                }
                // With a best z of 2.0, a later collider at 2.0005 replaces it, but one at 2.002
                // does not.
                const std::optional<float> z = collider->HitDepth(world);
                // Walk order puts later candidates in front on a level depth.
                if (z && (best == nullptr || *z < bestZ + LevelDepth)) {
                    best = collider;
                    bestZ = *z;
                }
            }
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return TouchHit{best, &best->Object(), this, {world.x, world.y, bestZ}};
}

// Without a camera the coordinates pass through unchanged, with z = 0.
Vector3 CameraLayer2D::ScreenToWorld(Vector2 screen) const {
    const platform::Camera* camera = Camera();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : Vector3(screen);
}

Vector2 CameraLayer2D::WorldToScreen(Vector3 world) const {
    const platform::Camera* camera = Camera();
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

}  // namespace platform

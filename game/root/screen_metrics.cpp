/*
 * Measures the root 2D camera on the first read of any metric and serves later reads from that
 * stored result. The public getters go through Get, which finds the camera, measures it, locks its
 * extents and passes the visible width to the game rules. The stored metrics and the kept camera
 * handle are process-wide state until ResetMetrics clears both.
 */
#include "game/root/screen_metrics.hpp"

#include "core/GameConst.hpp"
#include "framework/core/DisplayNotch.hpp"
#include "game/root/SceneController.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/SpriteCamera.hpp"

#include <optional>

namespace Alpha::Help {
namespace {

struct Metrics {
    platform::Vector3 screenSize;
    platform::Vector3 screenCenter;
    platform::Vector3 targetScreenMax;
    platform::Vector3 targetScreenZero;
    platform::Vector3 targetScreenSize;
    platform::Vector3 targetScreenCenter;
    platform::Vector3 screenZeroPoint;
    platform::Vector3 targetScreenScale;
};

platform::WeakHandle<platform::SpriteCamera>& KeptCamera() {
    static platform::WeakHandle<platform::SpriteCamera> camera;
    return camera;
}

// Empty means not measured yet; Get fills it once.
std::optional<Metrics>& Stored() {
    static std::optional<Metrics> metrics;
    return metrics;
}

Metrics Measure(platform::SpriteCamera& camera) {
    Metrics m;
    const platform::Vector2 native = camera.NativeResolution();
    m.screenSize = {native.x, native.y, 0.0f};
    // The casts drop fractions and the division is in whole numbers, so a native width of 641
    // gives 320, not 320.5.
    m.screenCenter = {static_cast<float>(static_cast<int>(native.x) / 2),
                      static_cast<float>(static_cast<int>(native.y) / 2), 0.0f};
    const platform::Rect extents = camera.ScreenExtents();
    m.targetScreenMax = {extents.x + extents.width, extents.y + extents.height, 0.0f};
    m.targetScreenZero = {extents.x, extents.y, 0.0f};
    m.targetScreenSize = m.targetScreenMax - m.targetScreenZero;
    // Only x is shifted. With a design width of 640 and extents from x = -64 to 704, this is 320 +
    // 64 = 384, half the visible width of 768.
    m.targetScreenCenter = m.screenCenter - platform::Vector3{m.targetScreenZero.x, 0.0f, 0.0f};
    // Half the surplus over the design on each axis: (768 - 640) / 2 = 64 on x. It is 0 where the
    // visible size equals the design.
    m.screenZeroPoint = (m.targetScreenSize - m.screenSize) * 0.5f;
    // For the same 768 units over 640, x is 1.2.
    m.targetScreenScale = {m.targetScreenSize.x / m.screenSize.x, m.targetScreenSize.y / m.screenSize.y, 0.0f};
    return m;
}

const Metrics& Get() {
    std::optional<Metrics>& stored = Stored();
    if (!stored) {
        platform::SpriteCamera* camera = Camera();
        // Throwing before anything is stored leaves the metrics empty, so a later read can still
        // succeed once the camera exists.
        if (camera == nullptr) {
            throw platform::InvalidOperationError(
                "Help: the screen metrics need the root controller and its 2D camera");
        }
        stored = Measure(*camera);
        // The lock comes after measuring, so the locked extents are the ones just stored.
        camera->LockExtents();
        // The sizes the rules keep in screen units (the HUD's top panel, the offers) follow
        // the visible width from now on.
        GameConst::SetTargetScreenWidth(stored->targetScreenSize.x);
    }
    return *stored;
}

}  // namespace

platform::SpriteCamera* Camera() {
    platform::WeakHandle<platform::SpriteCamera>& kept = KeptCamera();
    // The weak handle turns empty when its camera is destroyed, which sends the lookup back to the
    // controller. With no controller it stays empty and the result is null.
    if (!kept) {
        if (SceneController* controller = SceneController::Instance()) {
            kept = controller->SpriteCamera();
        }
    }
    return kept.Get();
}

platform::Vector3 ScreenSize() {
    return Get().screenSize;
}

platform::Vector3 ScreenCenter() {
    return Get().screenCenter;
}

platform::Vector3 TargetScreenMax() {
    return Get().targetScreenMax;
}

platform::Vector3 TargetScreenZero() {
    return Get().targetScreenZero;
}

platform::Vector3 TargetScreenSize() {
    return Get().targetScreenSize;
}

platform::Vector3 TargetScreenCenter() {
    return Get().targetScreenCenter;
}

platform::Vector3 ScreenZeroPoint() {
    return Get().screenZeroPoint;
}

platform::Vector3 TargetScreenScale() {
    return Get().targetScreenScale;
}

float DisplayNotchTopOffset() {
    return Ostra::DisplayNotch::IsExist() ? -40.0f : 0.0f;
}

float DisplayNotchBottomOffset() {
    return Ostra::DisplayNotch::IsExist() ? 20.0f : 0.0f;
}

// The next metric read finds the camera again, measures it, locks it and sends the width to
// GameConst once more.
void ResetMetrics() {
    Stored().reset();
    KeptCamera().Reset();
}

}  // namespace Alpha::Help

#include "platform/sdk/ad_overlay.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/CameraLayer2D.hpp"
#include "platform/gestures/ReleaseGesture.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/render/Camera.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/TextMesh.hpp"

#include <algorithm>

namespace platform::sdk {
namespace {

constexpr const char* CameraName = "AdCamera";
// Wider and higher than any screen the overlay's camera shows, one unit to a pixel.
constexpr Vector2 CatchSize{100000.0f, 100000.0f};

}  // namespace

// The handle is weak, so if the manager has been destroyed the next call creates a new one instead
// of returning a dead object.
SceneObject& AdManager() {
    static WeakHandle<SceneObject> manager;
    if (!manager) {
        SceneObject& object = SceneObject::Create("AdMediationManager");
        object.MarkPersistent();
        manager = &object;
    }
    return *manager;
}

SceneObject& OpenAdOverlay(const char* name, Vector3 origin, float depth, Color background) {
    SceneObject& overlay = SceneObject::Create(name, &AdManager());
    overlay.SetLayer(AdLayer);
    overlay.transform().SetPosition(origin);
    SceneObject& eye = SceneObject::Create(CameraName, &overlay);
    eye.SetLayer(AdLayer);
    eye.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = eye.AddComponent<Camera>();
    // The mask has one bit per layer, so this camera draws layer 30 alone; a child left on another
    // layer would not show.
    camera.SetCullingMask(1u << AdLayer);
    camera.SetDepth(depth);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(background);
    return overlay;
}

// Neither lookup is checked for null: `overlay` must come from OpenAdOverlay and still have its
// camera child.
Camera& OverlayCamera(SceneObject& overlay) {
    return *overlay.FindChild(CameraName)->GetComponent<Camera>();
}

void FitOverlayCamera(SceneObject& overlay) {
    Camera& camera = OverlayCamera(overlay);
    // A viewport 720 pixels high gives a size of 360, so 720 units are seen from bottom to top.
    // The viewport rectangle has to be set before this is read.
    camera.SetOrthographicSize(camera.PixelRect().height / 2.0f);
}

// Meant for one call per overlay, as each call adds another set of components. The gesture keeps
// `released` for its own lifetime, so the callback should hold the view weakly, as ServicesView
// does.
void CatchOverlayTouches(SceneObject& overlay, std::function<void()> released) {
    CameraLayer2D& layer = OverlayCamera(overlay).Object().AddComponent<CameraLayer2D>();
    if (TouchManager* touches = TouchManager::Current()) {
        touches->AddLayer(layer, 0);
    }
    overlay.AddComponent<BoxCollider2D>().SetSize(CatchSize);
    overlay.AddComponent<ReleaseGesture>().StateChanged.Add(
        [released = std::move(released)](const GestureStateChange& change) {
            if (change.State == GestureState::Recognized && released) {
                released();
            }
        });
}

TextMesh* AddOverlayLabel(SceneObject& overlay, int fontSize, int lineLength, Color ink) {
    std::shared_ptr<DynamicFont> font = Engine::Get().Resources().Load<DynamicFont>(AdFontPath);
    // Checked before the child is created, so a missing font leaves no empty text object behind.
    if (!font) {
        return nullptr;
    }
    SceneObject& text = SceneObject::Create("Text", &overlay);
    text.SetLayer(AdLayer);
    TextMesh& label = text.AddComponent<TextMesh>();
    label.SetFont(std::move(font));
    // A glyph is about half as wide as the font is high.
    const int fitting = 2 * Engine::Get().Screen().Width() / std::max(1, lineLength);
    // On a screen 320 pixels wide, 40 characters give 2 * 320 / 40 = 16, which caps a requested
    // 24. With 100 characters the result 6 is raised to 8, so very long lines can still run over
    // the edges.
    label.SetFontSize(std::max(8, std::min(fontSize, fitting)));
    label.SetColor(ink);
    label.SetAnchor(SpriteAnchor::MiddleCenter);
    label.SetTextAlignment(TextMesh::Alignment::Center);
    return &label;
}

}  // namespace platform::sdk

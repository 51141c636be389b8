#include "platform/sdk/AdBannerView.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/render/Camera.hpp"
#include "platform/sdk/ad_overlay.hpp"
#include "platform/sprites/TextMesh.hpp"

#include <algorithm>

namespace platform::sdk {
namespace {

constexpr int kFontSize = 24;
// Far from any game scene, and from the full-screen placeholder's place.
constexpr Vector3 kOrigin{-200000.0f, 0.0f, 0.0f};
constexpr Color kStrip{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Color kInk{0.149f, 0.149f, 0.149f, 1.0f};

}  // namespace

AdBannerView* AdBannerView::Current() {
    SceneObject* object = AdManager().FindChild(VIEW_NAME);
    return object != nullptr ? object->GetComponent<AdBannerView>() : nullptr;
}

AdBannerView& AdBannerView::Show(bool top) {
    AdBannerView* banner = Current();
    if (banner == nullptr) {
        SceneObject& overlay = OpenAdOverlay(VIEW_NAME, kOrigin, CameraDepth, kStrip);
        banner = &overlay.AddComponent<AdBannerView>();
        if (TextMesh* label = AddOverlayLabel(overlay, kFontSize, 18, kInk)) {
            label->SetText("Advertisement");
        }
    }
    banner->_top = top;
    banner->Place();
    return *banner;
}

void AdBannerView::Hide() {
    if (AdBannerView* banner = Current()) {
        // At once, so that a banner shown again in the same frame is a new one.
        DestroyImmediate(&banner->Object());
    }
}

void AdBannerView::Update() { Place(); }

void AdBannerView::Place() {
    // The strip keeps its height in pixels whatever the window's size.
    const float screen = static_cast<float>(std::max(1, Engine::Get().Screen().Height()));
    const float height = std::min(1.0f, static_cast<float>(Height) / screen);
    OverlayCamera(Object()).SetViewportRect({0.0f, _top ? 1.0f - height : 0.0f, 1.0f, height});
    FitOverlayCamera(Object());
}

}  // namespace platform::sdk

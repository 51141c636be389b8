#include "platform/sdk/ServicesView.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "platform/sdk/ad_overlay.hpp"
#include "platform/sprites/TextMesh.hpp"

#include <algorithm>
#include <utility>

namespace platform::sdk {

namespace {

constexpr int kFontSize = 24;
// Far from any game scene and from the ads' views.
constexpr Vector3 kOrigin{-200000.0f, 0.0f, 0.0f};
constexpr Color kBackdrop{0.149f, 0.149f, 0.149f, 1.0f};

}  // namespace

ServicesView& ServicesView::Open(const std::string& title, std::vector<std::string> lines,
                                 std::function<void()> onClosed) {
    // A root object without a layer of its own is seen by no camera: the view lies on the
    // stand-ins' overlay layer, drawn by its own camera over the game.
    SceneObject& overlay = OpenAdOverlay(VIEW_NAME, kOrigin, CameraDepth, kBackdrop);
    ServicesView& view = overlay.AddComponent<ServicesView>();
    view._lines = std::move(lines);
    view._onClosed = std::move(onClosed);
    const WeakHandle<ServicesView> tapped(&view);
    CatchOverlayTouches(overlay, [tapped] {
        if (ServicesView* live = tapped.Get()) {
            live->_tapped = true;
        }
    });
    // Every line fits on the screen's height, a line being about 1.2 times the font high.
    const int rows = static_cast<int>(view._lines.size()) + 1;
    const int fitting = static_cast<int>(Engine::Get().Screen().Height() / (1.25f * static_cast<float>(rows)));
    if (TextMesh* label = AddOverlayLabel(overlay, std::min(kFontSize, std::max(8, fitting)), 30, Color::White())) {
        std::string text = title;
        for (const std::string& line : view._lines) {
            text += "\n" + line;
        }
        label->SetText(std::move(text));
    }
    FitOverlayCamera(overlay);
    return view;
}

void ServicesView::Update() {
    if (std::exchange(_tapped, false) || Keyboard::Instance().GetKeyDown(KeyCode::Escape)) {
        Close();
        return;
    }
    FitOverlayCamera(Object());
}

void ServicesView::Close() {
    if (_closed) {
        return;
    }
    _closed = true;
    Destroy(&Object());
    if (_onClosed) {
        std::exchange(_onClosed, {})();
    }
}

}  // namespace platform::sdk

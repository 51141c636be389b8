/*
 * Shows a full-screen ad's countdown and takes it down again. Open builds the overlay and fixes
 * the end time; each Update then either closes the view or refreshes its text. The touch callback
 * just sets a flag, which the next Update uses up, so closing is decided in one place.
 */
#include "platform/sdk/AdPlaceholderView.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/sdk/ad_overlay.hpp"
#include "platform/sprites/TextMesh.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::sdk {
namespace {

constexpr int kFontSize = 32;
// Far from any game scene, and from the banner strip's place.
constexpr Vector3 kOrigin{-100000.0f, 0.0f, 0.0f};
constexpr Color kBackdrop{0.149f, 0.149f, 0.149f, 1.0f};

double RealNow() { return Engine::Get().Time().RealtimeSinceStartup(); }

}  // namespace

AdPlaceholderView& AdPlaceholderView::Open(const std::string& adType, double seconds, bool closesItself) {
    SceneObject& overlay = OpenAdOverlay(VIEW_NAME, kOrigin, CameraDepth, kBackdrop);
    AdPlaceholderView& view = overlay.AddComponent<AdPlaceholderView>();
    view._adType = adType;
    view._closesItself = closesItself;
    view._endsAt = RealNow() + seconds;
    view._label = AddOverlayLabel(overlay, kFontSize, 18, Color::White());
    // The callback holds a weak handle instead of the view's pointer, so a touch that arrives
    // after the view is gone does nothing.
    const WeakHandle<AdPlaceholderView> tapped(&view);
    CatchOverlayTouches(overlay, [tapped] {
        if (AdPlaceholderView* live = tapped.Get()) {
            live->_tapped = true;
        }
    });
    FitOverlayCamera(overlay);
    view.Refresh();
    return view;
}

void AdPlaceholderView::Refresh() {
    // Rounds up, so 4.2 s left reads 5 and 0 appears only once the time is over; the lower bound
    // keeps an overdue ad at 0.
    const double left = std::max(0.0, std::ceil(_endsAt - RealNow()));
    _text = "Advertisement\n" + _adType + "\n" + std::to_string(static_cast<int>(left));
    if (_label != nullptr) {
        _label->SetText(_text);
    }
}

void AdPlaceholderView::Update() {
    // A tap while the time runs is not kept for later.
    const bool tapped = std::exchange(_tapped, false);
    const bool timeUp = RealNow() >= _endsAt;
    // An ad that does not close itself needs a tap seen in a frame after its end.
    if (timeUp && (_closesItself || tapped)) {
        Close();
        return;
    }
    FitOverlayCamera(Object());
    Refresh();
}

void AdPlaceholderView::Close() { Destroy(&Object()); }

}  // namespace platform::sdk

#include "platform/sdk/StandInNotice.hpp"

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
// Far from any game scene and from the other stand-in views.
constexpr Vector3 kOrigin{-600000.0f, 0.0f, 0.0f};
constexpr Color kStrip{0.149f, 0.149f, 0.149f, 1.0f};
// Each line about 1.3 font sizes high, and half a line of margin above and below.
constexpr float kLineHeight = 1.3f;

}  // namespace

StandInNotice* StandInNotice::Current() {
    SceneObject* object = AdManager().FindChild(VIEW_NAME);
    return object != nullptr ? object->GetComponent<StandInNotice>() : nullptr;
}

StandInNotice& StandInNotice::Show(const std::string& text) {
    if (StandInNotice* up = Current()) {
        // At once, so that the new notice is the only one of its name.
        DestroyImmediate(&up->Object());
    }
    SceneObject& overlay = OpenAdOverlay(VIEW_NAME, kOrigin, CameraDepth, kStrip);
    StandInNotice& notice = overlay.AddComponent<StandInNotice>();
    notice._text = text;
    notice._lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::size_t longest = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    // A margin of two characters on either side.
    if (TextMesh* label = AddOverlayLabel(overlay, kFontSize, static_cast<int>(longest) + 4, Color::White())) {
        label->SetText(text);
        notice._fontSize = label->FontSize();
    }
    notice.Place();
    return notice;
}

void StandInNotice::Update() {
    _shown += Engine::Get().Time().UnscaledDeltaTime();
    if (_shown >= Seconds) {
        Destroy(&Object());
        return;
    }
    Place();
}

void StandInNotice::Place() {
    // The strip keeps its height in pixels whatever the window's size.
    const float screen = static_cast<float>(std::max(1, Engine::Get().Screen().Height()));
    const float pixels = kLineHeight * static_cast<float>(std::max(_fontSize, 1)) * static_cast<float>(_lines + 1);
    const float height = std::min(1.0f - Bottom, pixels / screen);
    OverlayCamera(Object()).SetViewportRect({0.0f, Bottom, 1.0f, height});
    FitOverlayCamera(Object());
}

}  // namespace platform::sdk

#include "platform/sdk/AdPlaceholderView.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/TextMesh.hpp"

#include <cmath>

namespace platform::sdk {
namespace {

constexpr int kFontSize = 32;

// The stand-in's persistent object (named as the game's walks over root objects expect).
SceneObject& Manager() {
    static WeakHandle<SceneObject> manager;
    if (!manager) {
        SceneObject& object = SceneObject::Create("AdMediationManager");
        object.MarkPersistent();
        manager = &object;
    }
    return *manager;
}

double RealNow() { return Engine::Get().Time().RealtimeSinceStartup(); }

}  // namespace

AdPlaceholderView& AdPlaceholderView::Open(const std::string& adType, double seconds) {
    AdPlaceholderView& view = SceneObject::Create(VIEW_NAME, &Manager()).AddComponent<AdPlaceholderView>();
    view._adType = adType;
    view._endless = seconds < 0.0;
    view._endsAt = RealNow() + seconds;
    if (std::shared_ptr<DynamicFont> font = Engine::Get().Resources().Load<DynamicFont>(FONT_PATH)) {
        view._label = &SceneObject::Create("Text", &view.Object()).AddComponent<TextMesh>();
        view._label->SetFont(std::move(font));
        view._label->SetFontSize(kFontSize);
    }
    view.Refresh();
    return view;
}

void AdPlaceholderView::Refresh() {
    _text = "Advertisement\n" + _adType;
    if (!_endless) {
        const double left = std::max(0.0, std::ceil(_endsAt - RealNow()));
        _text += "\n" + std::to_string(static_cast<int>(left));
    }
    if (_label != nullptr) {
        _label->SetText(_text);
    }
}

void AdPlaceholderView::Update() {
    if (!_endless && RealNow() >= _endsAt) {
        Close();
        return;
    }
    Refresh();
}

void AdPlaceholderView::Close() { Destroy(&Object()); }

}  // namespace platform::sdk

#include "platform/sdk/ServicesView.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/TextMesh.hpp"

#include <utility>

namespace platform::sdk {

namespace {

constexpr int kFontSize = 24;

}  // namespace

ServicesView& ServicesView::Open(const std::string& title, std::vector<std::string> lines,
                                 std::function<void()> onClosed) {
    ServicesView& view = SceneObject::Create(VIEW_NAME).AddComponent<ServicesView>();
    view._lines = std::move(lines);
    view._onClosed = std::move(onClosed);
    view.Build(title);
    return view;
}

void ServicesView::Build(const std::string& title) {
    std::shared_ptr<DynamicFont> font = Engine::Get().Resources().Load<DynamicFont>(FONT_PATH);
    if (!font) {
        return;
    }
    std::string text = title;
    for (const std::string& line : _lines) {
        text += "\n" + line;
    }
    TextMesh& label = SceneObject::Create("Lines", &Object()).AddComponent<TextMesh>();
    label.SetFont(std::move(font));
    label.SetFontSize(kFontSize);
    label.SetText(std::move(text));
}

void ServicesView::Update() {
    const TouchManager* touches = TouchManager::Current();
    const bool touching = touches != nullptr && !touches->ActiveTouches().empty();
    const bool tapped = _wasTouching && !touching;
    _wasTouching = touching;
    if (tapped || Keyboard::Instance().GetKeyDown(KeyCode::Escape)) {
        Close();
    }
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

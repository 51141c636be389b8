/*
 * Supplies the layer access, screen-relative placement and late loading that controls share. Start
 * calls the virtual Load only if nobody has loaded the control yet.
 */
#include "ui/controls/KGUI.hpp"

#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Alpha {
namespace {

// On a screen 1000 wide, 0.25 gives 250, -50 gives 950 and 40 stays 40; exactly 1 still counts as
// a fraction and gives 1000.
float ScreenRelative(float value, float screen) {
    if (value > 1.0f) {
        return value;
    }
    if (value < 0.0f) {
        return screen + value;
    }
    return screen * value;
}

}  // namespace

int KGUI::Layer() const {
    return Object().Layer();
}

void KGUI::SetLayer(int layer) {
    Object().SetLayer(layer);
}

void KGUI::NativePosition(float x, float y, float z) {
    const platform::Vector3 screen = Help::ScreenSize();
    transform().SetPosition({ScreenRelative(x, screen.x), ScreenRelative(y, screen.y), z});
}

void KGUI::Start() {
    if (!_isLoaded) {
        Load();
    }
}

}  // namespace Alpha

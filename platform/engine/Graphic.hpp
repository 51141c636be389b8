#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

namespace platform {

// The engine's canvas-UI graphic (an image or a text of an editor-built interface) in its
// least form: a tint colour, opaque white by default. Framework controls and the tween
// library's graphic targets read and write it.
class Graphic : public Component {
public:
    platform::Color Color() const { return _color; }
    void SetColor(platform::Color color) { _color = color; }

private:
    platform::Color _color = platform::Color::White();
};

}  // namespace platform

/*
 * Forwards showing and hiding unchanged to the framework's dialog shade.
 */
#include "game/root/Shade.hpp"

namespace Ostra::RectGraphics {

bool Shade::Show() {
    return DialogShade::Show();
}

bool Shade::Hide() {
    return DialogShade::Hide();
}

}  // namespace Ostra::RectGraphics

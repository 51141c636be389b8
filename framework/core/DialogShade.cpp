/*
 * Tracks the shown flag, so a repeated Show() or Hide() changes nothing and answers false.
 */
#include "framework/core/DialogShade.hpp"

namespace Ostra {

bool DialogShade::Show() {
    if (_isShown) {
        return false;
    }
    _isShown = true;
    return true;
}

bool DialogShade::Hide() {
    if (!_isShown) {
        return false;
    }
    _isShown = false;
    return true;
}

}  // namespace Ostra

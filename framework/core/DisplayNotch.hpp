#pragma once

namespace Ostra {

// Whether the display has a notch (a cut-out at the top): the game's layout moves its top
// panel down by the notch offset when it has one.
struct DisplayNotch {
    // True when the screen's safe area is lower than the screen.
    static bool IsExist();
};

}  // namespace Ostra

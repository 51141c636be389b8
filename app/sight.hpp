#pragma once

namespace app {

// Whether the player sees an object now, as a script's expect-visible and expect-hidden
// ask it.
enum class Sight {
    // Something of it reaches the screen's pixels and no dialog lies over it.
    Shown,
    // It is not active in the hierarchy.
    Inactive,
    // Nothing of it reaches the pixels: outside the screen, transparent, or covered.
    NotDrawn,
    // An open dialog's layer (its dim, its veil) is drawn over all of it.
    UnderDialog,
};

}  // namespace app

#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace Alpha {

class RadialGradient;

// The dim behind the open dialog: a dark radial fade over the whole screen on the dialog
// layer, and the music muffled while it shows. One fade at a time; a fade on its way out is
// already forgotten, so a new one can come in over it.
class DialogsPoolEffects {
public:
    static constexpr float SHOW_DURATION = 0.3f;
    static constexpr float HIDE_DURATION = 0.3f;
    static constexpr float OPACITY = 0.55f;

    // Fades the dim in, when there is none and a dialog waits in the pool.
    static void Show();
    // Fades it out and destroys it, when there is one and nothing waits in the pool.
    static void Hide();
    static RadialGradient* Fade() { return s_fade.Get(); }
    // Forgets the fade, for tests and a new engine run.
    static void Reset() { s_fade.Reset(); }

private:
    static inline platform::WeakHandle<RadialGradient> s_fade;
};

}  // namespace Alpha

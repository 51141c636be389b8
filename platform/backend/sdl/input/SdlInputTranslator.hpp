#pragma once

union SDL_Event;

namespace platform {

// Hands SDL's input events to the input sources of the running engine (found in the
// scene at each event, so they may come and go with the root camera): the left mouse
// button, its motion and the wheel to the mouse source, fingers to the mobile source,
// and the Escape key (and Android's back key) to the keyboard as the back key. Window
// coordinates (points from the upper left) become screen pixels from the lower left,
// scaled from the window's size to the engine's screen size. SDL's mouse events made up
// from touches, and its touches made up from the mouse, are dropped: each device is
// heard once.
class SdlInputTranslator {
public:
    // True when the event was input and has been passed on.
    bool Handle(const SDL_Event& event);
};

}  // namespace platform

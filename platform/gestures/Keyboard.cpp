/*
 * Turns key reports into state that can be polled, by stamping each press with the frame in which
 * it counts.
 */
#include "platform/gestures/Keyboard.hpp"

#include "platform/engine/Engine.hpp"

namespace platform {

namespace {

std::int64_t CurrentFrame() {
    Engine* engine = Engine::Current();
    return engine ? engine->Time().FrameCount() : 0;
}

}  // namespace

Keyboard& Keyboard::Instance() {
    static Keyboard keyboard;
    return keyboard;
}

void Keyboard::PressKey(KeyCode key) {
    KeyState& state = _keys[key];
    // A press during frame 10 stores 11, so GetKeyDown answers true only while the frame count is
    // 11.
    state.downFrame = CurrentFrame() + 1;
    state.held = true;
}

void Keyboard::ReleaseKey(KeyCode key) {
    // downFrame stays, so a key pressed and released within one frame is still seen as pressed.
    _keys[key].held = false;
}

bool Keyboard::GetKeyDown(KeyCode key) const {
    const auto found = _keys.find(key);
    return found != _keys.end() && found->second.downFrame == CurrentFrame();
}

bool Keyboard::GetKey(KeyCode key) const {
    const auto found = _keys.find(key);
    return found != _keys.end() && found->second.held;
}

void Keyboard::Reset() {
    _keys.clear();
}

}  // namespace platform

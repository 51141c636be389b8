#pragma once

#include <cstdint>
#include <map>

namespace platform {

// The keys the game reads. Escape is the hardware back key of the phone.
enum class KeyCode { Escape };

// The keyboard state the game polls once per frame. The backend reports key presses and
// releases as they arrive; a press is seen by GetKeyDown during exactly one frame: the
// next one to begin (so a press reported inside frame N counts for frame N + 1, like one
// reported between frames N and N + 1). One instance for the run; tests call Reset.
class Keyboard {
public:
    static Keyboard& Instance();

    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // The key went down in the running engine's current frame.
    bool GetKeyDown(KeyCode key) const;
    // The key is held.
    bool GetKey(KeyCode key) const;
    void Reset();

private:
    struct KeyState {
        std::int64_t downFrame = -1;
        bool held = false;
    };
    std::map<KeyCode, KeyState> _keys;
};

}  // namespace platform

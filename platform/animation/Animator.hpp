#pragma once

#include "platform/engine/Component.hpp"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The animation controller of a scene root: named clips, each a length in seconds and an
// event raised when it ends (the framework's roots report their shown or hidden state from
// it). One clip plays at a time, on the scaled frame time times Speed; a speed of 0 freezes
// it where it is, 1 runs it. The controller only advances while enabled, so a disabled one
// holds its clip until it is enabled again.
class Animator : public Component {
public:
    // Adds or replaces a clip; a clip of 0 s or less ends on its next step.
    void AddClip(std::string name, float seconds, std::function<void()> onEnd = {});
    bool HasClip(const std::string& name) const;

    // Starts the clip from its beginning, replacing the one playing. An unknown name logs a
    // warning and leaves the controller as it was.
    bool Play(const std::string& name);
    bool IsPlaying() const { return _playing >= 0; }
    // The clip playing, or the last one played; empty before any.
    const std::string& CurrentClip() const { return _current; }
    // Seconds into the clip playing.
    float ClipTime() const { return _time; }

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Advances the clip playing by `seconds` of clip time (Update passes the scaled frame
    // time times Speed).
    void Advance(float seconds);

protected:
    void Update() override;

private:
    struct Clip {
        std::string name;
        float seconds;
        std::function<void()> onEnd;
    };

    int Find(const std::string& name) const;

    std::vector<Clip> _clips;
    // Index into _clips, or -1.
    int _playing = -1;
    std::string _current;
    float _time = 0.0f;
    float _speed = 1.0f;
};

}  // namespace platform

/*
 * Runs one named clip at a time as a timer: Play selects a clip by index, Update feeds it scaled
 * time, and Advance raises its end event once the length is reached.
 */
#include "platform/animation/Animator.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"

namespace platform {

int Animator::Find(const std::string& name) const {
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::AddClip(std::string name, float seconds, std::function<void()> onEnd) {
    const int same = Find(name);
    if (same >= 0) {
        // Replacing in place keeps the clip's index, so `_playing` stays right even if this clip
        // is running; its elapsed time carries on against the new length.
        _clips[static_cast<std::size_t>(same)] = {std::move(name), seconds, std::move(onEnd)};
    } else {
        _clips.push_back({std::move(name), seconds, std::move(onEnd)});
    }
}

bool Animator::HasClip(const std::string& name) const {
    return Find(name) >= 0;
}

bool Animator::Play(const std::string& name) {
    const int found = Find(name);
    if (found < 0) {
        Log::Warning("Animator: no clip named '" + name + "'");
        return false;
    }
    _playing = found;
    _current = name;
    _time = 0.0f;
    return true;
}

void Animator::Advance(float seconds) {
    if (_playing < 0) {
        return;
    }
    _time += seconds;
    const Clip& clip = _clips[static_cast<std::size_t>(_playing)];
    // Time past the end is dropped: a 0.5 s clip at 0.4 s advanced by 0.2 s ends, and a clip
    // started by its event begins at 0.
    if (_time >= clip.seconds) {
        // Cleared first, and the event copied: it may start the next clip or add clips.
        std::function<void()> onEnd = clip.onEnd;
        _playing = -1;
        if (onEnd) {
            onEnd();
        }
    }
}

void Animator::Update() {
    Advance(Engine::Get().Time().DeltaTime() * _speed);
}

}  // namespace platform

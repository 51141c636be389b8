/*
 * Turns elapsed time into a frame of the playing clip and puts that frame on the object's sprite.
 * Play picks the clip and resets the time, Update works out the frame, and Show hands its name to
 * the sprite. _current points into _clips and is null when nothing plays.
 */
#include "platform/sprites/SpriteAnimator.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/BaseSprite.hpp"

#include <cmath>

namespace platform {

void SpriteAnimator::AddClip(SpriteAnimationClip clip) {
    // A copy of the name, since push_back may free the clip that _current points to.
    const std::string playing = _current != nullptr ? _current->name : std::string();
    _clips.push_back(std::move(clip));
    // The vector may have moved its clips.
    _current = playing.empty() ? nullptr : FindClip(playing);
}

const SpriteAnimationClip* SpriteAnimator::FindClip(std::string_view name) const {
    for (const SpriteAnimationClip& clip : _clips) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

bool SpriteAnimator::Play(std::string_view name) {
    const SpriteAnimationClip* clip = FindClip(name);
    // Refusing a clip without frames keeps `count` in Update above zero, which its modulo needs.
    if (clip == nullptr || clip->frames.empty()) {
        Log::Error("Sprite animator on '" + Object().Name() + "': no clip '" + std::string(name) + "'");
        return false;
    }
    _current = clip;
    _time = 0.0f;
    Show(0);
    return true;
}

// Leaves the last shown frame on the sprite and does not raise Completed.
void SpriteAnimator::Stop() {
    _current = nullptr;
}

void SpriteAnimator::Show(int frame) {
    _frame = frame;
    if (auto* sprite = Object().GetComponent<BaseSprite>()) {
        sprite->SetSprite(_current->frames[static_cast<std::size_t>(frame)]);
    }
}

void SpriteAnimator::Update() {
    if (_current == nullptr || _current->fps <= 0.0f) {
        return;
    }
    _time += Engine::Get().Time().DeltaTime();
    const int count = static_cast<int>(_current->frames.size());
    // Counted from the whole time, so a slow update skips frames instead of slowing the clip: 0.5
    // s at 24 fps is step 12.
    const int step = static_cast<int>(std::floor(_time * _current->fps));
    int frame = 0;
    switch (_current->wrapMode) {
        case SpriteAnimationClip::WrapMode::Loop:
            frame = step % count;
            break;
        case SpriteAnimationClip::WrapMode::PingPong: {
            // The end frames are not doubled: 4 frames have a period of 6 and show 0 1 2 3 2 1.
            // One frame would give a period of 0, hence the 1.
            const int period = count > 1 ? 2 * count - 2 : 1;
            const int at = step % period;
            frame = at < count ? at : period - at;
            break;
        }
        case SpriteAnimationClip::WrapMode::Once:
            if (step >= count) {
                Show(count - 1);
                // Cleared before the signal, so that a handler can Play another clip and have it
                // stay.
                _current = nullptr;
                Completed.Raise(*this);
                return;
            }
            frame = step;
            break;
    }
    if (frame != _frame) {
        Show(frame);
    }
}

}  // namespace platform

#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Signal.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A named run of sprites of one atlas, shown at `fps` frames per second.
struct SpriteAnimationClip {
    enum class WrapMode { Loop, Once, PingPong };

    std::string name;
    std::vector<std::string> frames;
    float fps = 30.0f;
    WrapMode wrapMode = WrapMode::Loop;
};

// Plays clips on the sprite of its object (any BaseSprite), in the sprite's atlas, on
// scaled time. A clip played Once stops on its last frame and raises Completed.
class SpriteAnimator : public Component {
public:
    void AddClip(SpriteAnimationClip clip);
    const SpriteAnimationClip* FindClip(std::string_view name) const;

    // Starts the clip from its first frame; false (logged) for a clip it does not have.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return _current != nullptr; }
    bool IsPlaying(std::string_view name) const { return _current != nullptr && _current->name == name; }
    // The frame index shown now.
    int CurrentFrame() const { return _frame; }

    Signal<SpriteAnimator&> Completed;

protected:
    void Update() override;

private:
    void Show(int frame);

    std::vector<SpriteAnimationClip> _clips;
    const SpriteAnimationClip* _current = nullptr;
    float _time = 0.0f;
    int _frame = 0;
};

}  // namespace platform

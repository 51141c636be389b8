#pragma once

#include "platform/sprites/SpriteAnimator.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A set of named sprite-animation clips kept as one asset, loaded by resource path (the
// JSON file "<path>.json" under the asset root) and handed to sprite animators.
//
//   {"clips": [{"name": "Reflect", "fps": 24, "wrap": "Once", "frames": ["Reflect1", ...]}]}
//
// "wrap" is "Loop" (the default), "Once" or "PingPong"; "fps" defaults to 30.
class SpriteAnimationLibrary {
public:
    explicit SpriteAnimationLibrary(std::vector<SpriteAnimationClip> clips) : _clips(std::move(clips)) {}

    // The library in `text`; none, with `error` saying why, for text that is not one.
    static std::optional<SpriteAnimationLibrary> Parse(std::string_view text, std::string& error);

    const std::vector<SpriteAnimationClip>& Clips() const { return _clips; }
    const SpriteAnimationClip* FindClip(std::string_view name) const;
    // Gives every clip to the animator.
    void AddTo(SpriteAnimator& animator) const;

private:
    std::vector<SpriteAnimationClip> _clips;
};

}  // namespace platform

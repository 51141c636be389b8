#pragma once

#include "map/MapSprite.hpp"

#include <array>

namespace Alpha {

// One bird of a flock, flapping through its eight frames at ten a second.
class MapBird : public MapSprite {
public:
    static constexpr float FrameTime = 0.1f;
    static constexpr std::array<const char*, 8> Frames{"bird_1", "bird_2", "bird_3", "bird_4",
                                                       "bird_5", "bird_4", "bird_3", "bird_2"};

    // Shows frame `frame` (0 to 7) of the map atlas's animation and makes it the current one.
    void ShowFrame(int frame);
    int CurrentFrame() const { return _currentFrame; }

protected:
    void Update() override;

private:
    float _frameTime = 0.0f;
    int _currentFrame = 0;
};

}  // namespace Alpha

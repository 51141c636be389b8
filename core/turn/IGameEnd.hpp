#pragma once

namespace Alpha {

// The end of the game: hides the head-up display, closes the open screen and shows the
// result screen. The results subsystem implements it.
class IGameEnd {
public:
    virtual ~IGameEnd() = default;

    // With `revolution` true the profile first counts one more revolution.
    virtual void EndGame(bool revolution) = 0;
};

}  // namespace Alpha

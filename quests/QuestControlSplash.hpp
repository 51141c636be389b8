#pragma once

#include "ui/controls/KGUI.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace Alpha {

class KSprite;
class KText;
class RectMesh;

// The full-screen splash of the all-three bonus: a dark veil, the bonus as a large number
// over the caption of a completed quest, and one coin per star that bursts from the chest
// and flies to the coin counter. It removes itself when it has played.
class QuestControlSplash : public KGUI {
public:
    // How often a coin's place is drawn again while it falls in the central box; on a
    // screen too small for any place outside the box the last draw stays.
    static constexpr int MAX_PLACEMENT_TRIES = 32;

    // Builds the veil, the texts and `reward` coins scattered over the screen around the
    // central box (-200..200 x -100..100) with the shared generator, x drawn before y.
    void Load(std::int32_t reward);
    void Load() override { Load(0); }

    // Coins gather at `from` (the chest), go back to their places and fly to `to` (the coin
    // counter; its z is not used); the splash fades in, stays 0.01 s a star plus 0.7 s,
    // fades out, destroys its object and then calls `callback`.
    void Show(platform::Vector3 from, platform::Vector3 to, std::function<void()> callback);

    // The veil takes 0.8 of the alpha, the texts all of it.
    platform::Color Color() const override { return _color; }
    void SetColor(platform::Color color) override;

    const std::vector<KSprite*>& Coins() const { return _coins; }

private:
    RectMesh* _back = nullptr;
    std::vector<KSprite*> _coins;
    KText* _rewardValue = nullptr;
    KText* _rewardText = nullptr;
    std::int32_t _reward = 0;
};

}  // namespace Alpha

#pragma once

#include "ui/controls/KSlicedSprite.hpp"

#include <array>

namespace Alpha {

class KText;

// The power of the side to move: a counter "n / 9" on a coloured badge and nine crosses,
// white for the power the side has. While a card is dragged the crosses it would spend
// turn grey, or all the power turns red when it does not suffice; each switch of side
// flips the bar. The battle screen makes one.
class PowerBar final : public KSlicedSprite {
public:
    static constexpr float X_SIZE = 22.0f;
    static constexpr int MAX = 9;

    // The bar, its counter badge, its shadow and the crosses, showing Value.
    void Load() override;
    using KSlicedSprite::Load;

    int Value() const { return _value; }
    // Clamped to 0..MAX; the crosses below the value turn white, the others black, in 0.5 s.
    void SetValue(int value);
    bool ShowsPlayer() const { return _isPlayer; }
    // On a change of side (or with `force`) the bar flips and, edge-on, takes the side's
    // colours and shows `power`; otherwise nothing happens.
    void IsPlayer(bool value, int power, bool force);
    // The `cost` crosses below the value, from the top down, turn grey; none below 0.
    void Reserve(int cost);
    // Every cross of the power turns red.
    void NotEnough();
    // Every cross of the power turns white again.
    void Free();

    KText* Counter() const { return _counter; }
    KSlicedSprite* CountBack() const { return _countBack; }
    KSprite* Cross(int index) const { return _crosses[static_cast<std::size_t>(index)]; }

private:
    void Dye(int from, int to, platform::Color color, float seconds);
    void ShowSide();

    KSlicedSprite* _countBack = nullptr;
    KText* _counter = nullptr;
    KSlicedSprite* _shadow = nullptr;
    std::array<KSprite*, MAX> _crosses{};
    int _value = 0;
    bool _isPlayer = true;
};

}  // namespace Alpha

#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "ui/controls/KGUI.hpp"

#include <deque>
#include <vector>

namespace Alpha {

class KSprite;

// The shadows of falling bombs sliding diagonally down and to the left across the screen
// during a war. While emission is on a shadow is spawned every EmissionTime seconds of game
// time at a random free spot on a line above the screen (none when three tries hit
// shadows in the air) and crosses the screen in Duration seconds; switched off, the
// falling shadows fade in 0.5 s and finish their path. Shadows come from a pool that only
// grows and go back into it at the end of their path. The control's colour is every
// shadow's colour.
class FallingBombsEffect : public KGUI {
public:
    static constexpr const char* BombSprite = "BombShadow";

    // The size of one shadow.
    platform::Vector2 BombSize;
    // The length of the spawn line.
    float EmissionWidth = 0.0f;
    float EmissionTime = 0.5f;
    float Duration = 15.0f;

    platform::Color Color() const override;
    void SetColor(platform::Color color) override;
    bool EmissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool enabled);

    int PoolSize() const { return static_cast<int>(_pool.size()); }
    const std::vector<KSprite*>& Spawned() const { return _spawned; }
    // Every shadow made so far, in the air or pooled.
    int BombsCount() const { return _created; }

protected:
    void Awake() override;
    void Update() override;

private:
    KSprite& CreateBomb();
    KSprite& GetBomb();
    void SpawnBomb();
    bool GetRandomPosition(platform::Vector3& position) const;
    void ReturnBomb(KSprite& bomb);

    std::deque<KSprite*> _pool;
    std::vector<KSprite*> _spawned;
    float _emissionTimer = 0.0f;
    bool _emissionEnabled = false;
    platform::Vector3 _actionOffset;
    int _created = 0;
};

}  // namespace Alpha

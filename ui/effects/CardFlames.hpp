#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

#include <optional>
#include <vector>

namespace platform {
class ParticleSystem;
class Sprite;
}  // namespace platform

namespace Alpha {

// The flames and glow around a card revealed from a card pack ("Particles/CardFlames").
// The asset's colours stay until a colour is set.
class CardFlames : public platform::Component {
public:
    // The glow behind the card.
    platform::Sprite* Glow = nullptr;

    // The glow at 0.7 opacity, and every flame fading in to 0.67 opacity over the first 14 %
    // of its life and out by its end, in the colour.
    void SetColor(platform::Color color);

private:
    // The particle systems of the whole hierarchy, found on first use.
    const std::vector<platform::ParticleSystem*>& Systems();

    std::optional<std::vector<platform::ParticleSystem*>> _systems;
};

}  // namespace Alpha

#pragma once

#include "ui/controls/KGUI.hpp"

#include <array>

namespace Alpha {

class CardView;
class KSprite;

// One of the four party places: a faint slot sprite and, above a player's card that may
// still attack, a green marker rising every second (two markers taking turns, so they
// overlap). The enemy's cards never show the marker.
class PartySlot final : public KGUI {
public:
    void Load() override;

    Alpha::CardView* CardView = nullptr;
    // Set by the party view: the slot belongs to the enemy's party.
    bool EnemySide = false;

    // No card in the slot, or the enemy's.
    bool HideAbleToAttackAnimation() const;
    KSprite* Marker(int index) const { return _attackAnimCache[static_cast<std::size_t>(index)]; }

protected:
    void Update() override;

private:
    void Pulse();

    KSprite* _slot = nullptr;
    std::array<KSprite*, 2> _attackAnimCache{};
    float _attackAnimDelay = 0.0f;
    int _attackAnimNext = 0;
    bool _attackAnimStopped = true;
};

}  // namespace Alpha

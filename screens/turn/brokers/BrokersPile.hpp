#pragma once

#include "platform/engine/Vector3.hpp"

#include <array>
#include <vector>

namespace Alpha {

class KSlicedSprite;
class KSprite;
class KText;

// The brokers board's tube of money: packs of banknotes stacked one on another ("pack0"
// up), banknotes ("bn0" to "bn5") falling onto the top pack while there is room, and the
// "MAX" sign over a full pile, which stops them. Built under the board's bar back and
// destroyed with it; the board decides how many packs it shows.
class BrokersPile {
public:
    static constexpr int BANKNOTES = 6;
    // Seconds per unit the banknotes fall, and the band in which they fade in.
    static constexpr float FALL_SPEED = 70.0f;
    static constexpr float FADE_TOP = 345.0f;
    static constexpr float FADE_BOTTOM = 315.0f;

    // Stacks `packs` packs (one at least) on `barBack` and the falling banknotes above them.
    void Load(KSlicedSprite& barBack, int packs);

    int Count() const { return static_cast<int>(_packs.size()); }
    bool HasMax() const { return _max != nullptr; }
    // The top pack in world units, where collected money leaves from.
    platform::Vector3 TopPosition() const;
    // The pack just above the bottom one; the top when there is only one.
    platform::Vector3 SecondPosition() const;

    // Adds packs up to `packs`.
    void Fill(int packs);
    // Destroys the packs above the bottom `packs` (one at least), from the top.
    void TrimTo(int packs);
    // Destroys the second pack from the bottom; the bottom one always stays.
    void RemoveSecond();

    // Shows the "MAX" sign over the top pack and stops the falling banknotes.
    void LoadMax();
    // Flips the sign out and destroys it, and lets the banknotes fall again.
    void TryDestroyMax();

    // One frame of the falling banknotes.
    void Update(float dt);

    const std::vector<KSprite*>& Packs() const { return _packs; }
    const std::array<KSprite*, BANKNOTES>& Banknotes() const { return _banknotes; }
    KSprite* Max() const { return _max; }

private:
    void AddPack();
    void SetBanknotesActive(bool active);
    float TopY() const;

    KSlicedSprite* _barBack = nullptr;
    std::vector<KSprite*> _packs;
    std::array<KSprite*, BANKNOTES> _banknotes{};
    KSprite* _max = nullptr;
};

}  // namespace Alpha

#pragma once

namespace Alpha {

// Auto-battle's game speed: the whole game runs 1.5 times faster while it is on. The hall
// holds one; it gives the normal speed back when switched off, when the battle ends and
// when it goes away in any other way, but only if it had set the speed itself.
class AutoBattleClock {
public:
    static constexpr float AutoScale = 1.5f;

    AutoBattleClock() = default;
    ~AutoBattleClock();
    AutoBattleClock(const AutoBattleClock&) = delete;
    AutoBattleClock& operator=(const AutoBattleClock&) = delete;

    bool On() const { return _on; }
    void Set(bool on);

private:
    bool _on = false;
};

}  // namespace Alpha

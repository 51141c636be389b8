#pragma once

#include "game/root/SceneComponent.hpp"

namespace Alpha {

class KSprite;

// The gift the brokers board drops after many taps on its picture: a box swaying down from
// above the screen, destroyed below it unless tapped. A tap pays 2 or 3 stars, which reach
// the profile when the first coin of their puff reaches the HUD; the box vanishes at once,
// but the gift's object waits for that coin, and a gift destroyed first (a scene switch)
// pays them then, so no star is lost.
class BrokerPresent : public SceneComponent {
public:
    static constexpr const char* ObjectName = "Gift";
    static constexpr float FALL_SPEED = 200.0f;
    // Below this world height the gift is gone.
    static constexpr float BOTTOM = -200.0f;

    // Stars tapped but not yet paid.
    int StarsInFlight() const { return _stars; }
    KSprite* Box() const { return _box; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTap();
    void PayStars();

    KSprite* _box = nullptr;
    int _stars = 0;
    bool _tapped = false;
};

}  // namespace Alpha

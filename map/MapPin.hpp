#pragma once

#include "ui/controls/KSpriteButton.hpp"

#include <cstdint>

namespace Alpha {

enum class MapRegionPins : std::int32_t { None = 0, Info = 1, Notification = 2, Danger = 3 };

// A region's pin on the map: a button telling at a glance whether an owned region needs
// attention, pressed to open the region's information. Hidden (x scale 0) and disabled
// until the map controller gives it a kind; it flips between kinds and is enabled only at
// the end of a flip, so a pin in mid-flip cannot be pressed.
class MapPin : public KSpriteButton {
public:
    static constexpr const char* Atlas = "Atlases/Map/Map";

    MapRegionPins Pin() const { return _pin; }
    void SetPin(MapRegionPins pin) { SetPin(pin, true, 0.0f, false); }
    // The same kind changes nothing unless forced. With `flip`, None flips out after a
    // random wait of up to 0.5 s (the pins of a map vanish one after another) and any other
    // kind flips through its new sprite after `delay` seconds; a negative delay means none
    // given, a random one. Without it the pin shows or hides at once.
    void SetPin(MapRegionPins pin, bool flip, float delay, bool force);

    // The alpha of the button's colour; red, green and blue stay.
    float Opacity() const { return Color().a; }
    void SetOpacity(float opacity);

protected:
    void Awake() override;

private:
    MapRegionPins _pin = MapRegionPins::Info;
};

}  // namespace Alpha

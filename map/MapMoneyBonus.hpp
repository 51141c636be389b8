#pragma once

#include "map/MapObject.hpp"

#include <cstdint>

namespace Alpha {

class KText;

// A money bonus floating up from the map ("+" and the amount in light green), gone once it
// has flown away.
class MapMoneyBonus : public MapObject {
public:
    static constexpr const char* Font = "Fonts/Stavrel";
    static constexpr int FontSize = 36;

    void SetValue(std::int32_t value);
    // Flies away with the bonus sound and destroys the bonus at the end.
    void Play();

    KText* Label() const { return _label.Get(); }

protected:
    void Awake() override;
    void OnColorChanged() override;

private:
    platform::WeakHandle<KText> _label;
};

}  // namespace Alpha

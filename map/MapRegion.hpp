#pragma once

#include "map/MapObject.hpp"
#include "platform/engine/Vector2.hpp"

#include <cstdint>

namespace platform {
class SceneObject;
class TapGesture;
}  // namespace platform

namespace Alpha {

class KText;
class MapIcons;
class MapPin;
class MapRegionView;
class TextLabel;

// One region of the world on the map as a whole: its tap target, its name label, the
// places of its pin and event icons, and the points other parts aim at (the square to zoom
// into and where missiles start and land). Its shape is its MapRegionView. Regions pair by
// index with the world's regions.
class MapRegion : public MapObject {
public:
    // Taps longer than this are not taps on the region, seconds.
    static constexpr float TapTimeLimit = 0.3f;

    platform::WeakHandle<MapRegionView> RegionView;
    // The region's pin and event icons, on their places of the map asset.
    platform::WeakHandle<MapPin> PinObject;
    platform::WeakHandle<MapIcons> IconsObject;
    platform::WeakHandle<TextLabel> Name;
    platform::WeakHandle<platform::TapGesture> Tap;
    // Centre and side of the square to zoom into, in the region's own space and map units.
    platform::Vector2 ZoomInCenter{50.0f, 50.0f};
    float ZoomInSize = 50.0f;
    // Relative to the region's position.
    platform::Vector2 RocketPlace{100.0f, 100.0f};

    // The region's rectangle in its own space, from the origin (an authoring aid).
    platform::Vector2 ContentSize() const { return _contentSize; }
    void SetContentSize(platform::Vector2 size) { _contentSize = size; }

    void UpdateView();

    // 0 hides the label with its flip; any other amount shows it (see LookOfLastIncome),
    // flipping it in after up to 0.29 s when it was hidden; while shown only its text and
    // colour change. `regionIndex` is the region's id.
    void ShowLastIncome(std::int32_t value, int regionIndex);
    // Nothing while hidden. Animated: flips out, then deactivates; otherwise at once.
    void HideLastIncome(bool animate);
    bool LastIncomeVisible() const { return _lastIncomeVisible; }
    KText* LastIncomeText() const { return _lastIncomeText.Get(); }

protected:
    void Awake() override;
    void Start() override;
    // The name label shows the displayed opacity, keeping its own red, green and blue.
    void OnColorChanged() override;

private:
    static constexpr const char* LastIncomeFont = "Fonts/Stavrel";
    static constexpr int LastIncomeFontSize = 22;
    // Below the name label, units.
    static constexpr float LastIncomeDrop = 28.0f;
    // Nearer than the region's own shape, which lies at the name's depth and would
    // otherwise be drawn over the label (equal depths draw in the order of creation).
    static constexpr float LastIncomeLift = 0.1f;

    platform::Vector2 _contentSize{500.0f, 500.0f};
    platform::WeakHandle<KText> _lastIncomeText;
    // Starts true so that the first hide at creation runs.
    bool _lastIncomeVisible = true;
};

}  // namespace Alpha

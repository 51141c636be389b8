#pragma once

#include "ui/controls/KGUI.hpp"

#include <array>
#include <memory>

namespace Alpha {

class ActionCallFunc;
class MapMissilePointStrite;

// The pulsing launch site of a missile: three red circles of the map atlas's "Circle"
// expand and fade one after another, a third of a pulse apart, for as long as it runs.
class MapMissilePoint : public KGUI {
public:
    // Multiplies the circles' alpha.
    float Opacity = 1.0f;

    void Run();
    // The circles finish their pulse and do not restart; with `destroy` the point's object
    // goes once the last pulse is over.
    void Stop(bool destroy);
    void Emit(MapMissilePointStrite& sprite);

    bool IsRunning() const { return _isRunned; }
    float Duration() const { return _duration; }
    MapMissilePointStrite* Circle(int i) const { return _sprites[static_cast<std::size_t>(i)]; }

protected:
    void Awake() override;

private:
    // Emits the circle again, unless it or the point is gone.
    std::unique_ptr<ActionCallFunc> EmitAgain(MapMissilePointStrite& sprite);

    std::array<MapMissilePointStrite*, 3> _sprites{};
    float _duration = 2.0f;
    bool _isRunned = false;
};

}  // namespace Alpha

#pragma once

#include "game/root/SceneComponent.hpp"

namespace platform {
class SceneObject;
}

namespace Alpha {

class CurveMesh;

// The aiming line a dragged card draws to its arrow head in the card battle
// ("Prefabs/CardPointer"): a dashed ribbon from the asset's fixed start to the arrow head,
// its dashes scrolling towards the arrow on game time (a time scale of 0 stops them).
class CardPointer : public SceneComponent {
public:
    // The arrow head, moved by the battle.
    platform::SceneObject* Arrow = nullptr;
    CurveMesh* Curve = nullptr;

    // Ends the line at the arrow head: Point1 is the arrow's position in its parent, the
    // handles point from each end to the other, so the line runs straight along the chord.
    void UpdateCurve();

protected:
    void Update() override;
};

}  // namespace Alpha

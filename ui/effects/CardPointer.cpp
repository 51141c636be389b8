/*
 * Keeps the end of a curve on the arrow head and scrolls its pattern each frame.
 */
#include "ui/effects/CardPointer.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/meshes/CurveMesh.hpp"

namespace Alpha {

void CardPointer::UpdateCurve() {
    if (Arrow == nullptr || Curve == nullptr) {
        return;
    }
    const platform::Vector3 head = Arrow->transform().LocalPosition();
    // Set first, because both handles are computed from the new Point1. From (0, 0) to (30, 40),
    // Vector1 is (-30, -40) and Vector0 is (30, 40).
    Curve->SetPoint1({head.x, head.y});
    Curve->SetVector1(Curve->Point0() - Curve->Point1());
    Curve->SetVector0(Curve->Point1() - Curve->Point0());
}

void CardPointer::Update() {
    if (Curve != nullptr) {
        Curve->SetSegmentShift(Curve->SegmentShift() + platform::Engine::Get().Time().DeltaTime());
    }
}

}  // namespace Alpha

#pragma once

#include "framework/core/scenes/RootObject.hpp"

namespace Ostra {

// A framework screen: its canvas is drawn by the framework's world camera at plane
// distance 0.
class SceneScreen : public RootObject {
protected:
    void Start() override;
    // The distance the canvas stands in front of the world camera.
    virtual float PlaneDistance() const { return 0.0f; }
};

}  // namespace Ostra

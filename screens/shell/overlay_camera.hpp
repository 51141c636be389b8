#pragma once

namespace platform {
class SceneObject;
}

namespace Alpha {

// A camera under `parent` that draws only render layer `layer` over the root camera's
// picture, with the root camera's design and extents, and a touch layer in front of all
// others for the colliders on that layer. Used by screens drawn on a layer of their own
// whatever else is open (the tutorial presenter's layer 9). Without a root controller
// nothing is made; it goes with its parent.
void CreateOverlayCamera(platform::SceneObject& parent, int layer, float depth);

}  // namespace Alpha

#pragma once

#include "platform/engine/Component.hpp"

namespace platform {

class Texture;

// A camera's post-processing step: a component on a camera's object that, while it is
// enabled on an active object, receives each image the camera has drawn (its pixel
// rectangle) and writes the image shown in its place, usually through Graphics::Blit.
// Several effects on one camera run in component order, each reading what the one before
// wrote. They run only where image effects are supported (SystemInfo).
class ImageEffect : public Component {
public:
    virtual void OnRenderImage(const std::shared_ptr<Texture>& source, Texture& destination) = 0;
};

}  // namespace platform

#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/DrawList.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Camera;
class Material;
class Mesh;
class RenderDevice;
class Texture;

// The render system's post-processing: after a camera has drawn onto the screen, the
// enabled image effects on its object turn what it drew into the picture shown there;
// Graphics::Blit draws a picture through a material into another on an off-screen device.
class ImageEffectPass {
public:
    explicit ImageEffectPass(RenderDevice& device);
    ~ImageEffectPass();
    ImageEffectPass(const ImageEffectPass&) = delete;
    ImageEffectPass& operator=(const ImageEffectPass&) = delete;

    // Whether the device can draw off-screen; asked once.
    bool Supported();
    // Whether the camera has an enabled effect.
    static bool HasEffects(const Camera& camera);
    // Runs the camera's effects over `area` (device pixels from the upper left) of the
    // frame drawn on the device; nothing when it has none enabled.
    void Apply(const Camera& camera, RectInt area);
    // Draws `source` as the main texture of a copy of `material` over the whole of
    // `destination` (a grid of quads with uvs 0 to 1), reading the result back into it.
    // False, with the pixels copied unchanged, when nothing can draw off-screen.
    bool Blit(const std::shared_ptr<Texture>& source, Texture& destination, const Material& material);

private:
    const Mesh& Grid(int width, int height);

    RenderDevice& _device;
    std::optional<bool> _supported;
    std::unique_ptr<RenderDevice> _offscreen;
    std::unique_ptr<Mesh> _grid;
    std::vector<Vector2> _gridPoints;
    std::shared_ptr<Texture> _source;
    std::shared_ptr<Texture> _destination;
    DrawList _list;
};

}  // namespace platform

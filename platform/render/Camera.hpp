#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Rect.hpp"
#include "platform/engine/Vector3.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Texture;

enum class CameraClearFlags {
    // The camera's pixel rectangle is filled with the background colour first.
    SolidColor,
    // Nothing is cleared: the camera draws over what cameras of smaller depth drew.
    Depth,
};

// An orthographic camera looking along +z from its object's position: it draws the
// renderers whose object's layer is in its culling mask. Cameras draw in order of depth
// (smaller first, equal depths in scene order), so a dialog camera of a larger depth draws
// over the scene. The visible rectangle (ViewRect, world units) is centred on the
// camera's position, OrthographicSize high on each side of the centre, with the width
// following the aspect of the camera's pixel rectangle. The sprite kit's camera overrides
// ViewRect with its design resolution.
//
// Screen points are in pixels from the lower left of the screen; their z is the distance
// in front of the camera (world z minus the camera's z).
class Camera : public Component {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    // Layers outside 0..31 are seen by no camera.
    bool SeesLayer(int layer) const;
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    platform::Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(platform::Color color) { _background = color; }
    // The part of the screen drawn into, in fractions of the screen from the lower left.
    Rect ViewportRect() const { return _viewport; }
    void SetViewportRect(Rect viewport) { _viewport = viewport; }

    // A camera with a target texture draws into it, and only when asked
    // (RenderSystem::RenderToTargetTexture), never onto the screen; its pixel rectangle is
    // then taken from the texture's size.
    const std::shared_ptr<Texture>& TargetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<Texture> texture) { _targetTexture = std::move(texture); }

    // The camera's rectangle on the screen (or its target texture), in pixels from the lower
    // left. The sprite kit's camera narrows it to keep locked extents in proportion.
    virtual Rect PixelRect() const;
    // The visible rectangle in world units (x, y: its lower-left corner).
    virtual Rect ViewRect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points are fractions of the camera's pixel rectangle.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // The enabled cameras on active objects of the running engine, in drawing order.
    static std::vector<Camera*> AllCameras();

private:
    float _orthographicSize = 5.0f;
    float _depth = 0.0f;
    std::uint32_t _cullingMask = AllLayers;
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    platform::Color _background{0.19f, 0.3f, 0.47f, 1.0f};
    Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<Texture> _targetTexture;
};

}  // namespace platform

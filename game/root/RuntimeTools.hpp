#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/Texture.hpp"

#include <memory>
#include <string>

namespace platform {
class BaseSprite;
class DynamicFont;
class Material;
class Mesh;
class SceneObject;
class SpriteAttachPoints;
class SpriteCollection;
}  // namespace platform

namespace Alpha {

class Action;

// Building blocks of the controls, the map and the effects: textures, materials and quad
// meshes made in code, atlases and fonts loaded by path with a clear error, layers,
// physical sizes and a pulsing action. Main thread only.
class RuntimeTools {
public:
    // Kept and made again once destroyed: the dialog shade's texture (black at alpha 0.6),
    // a white plane, and a default sprite material over the shade texture.
    static std::shared_ptr<platform::Texture> ShadeTexture2D();
    static std::shared_ptr<platform::Texture> WhiteTexture2D();
    static std::shared_ptr<platform::Material> ShadeMaterial();
    // A new 2 x 2 texture of `color` in the format; the caller owns it.
    static std::shared_ptr<platform::Texture> ColorPlaneTexture2D(platform::Color color, platform::TextureFormat tf);

    // A quad over the root controller's screen extents, white, uvs 0..1.
    static std::shared_ptr<platform::Mesh> CreateFullScreenMesh();
    // A dynamic quad from (x, y) to (x + w, y + h) in `color`, corners bottom-left,
    // top-left, top-right, bottom-right, facing -z.
    static std::shared_ptr<platform::Mesh> CreateQuadMesh(float x, float y, float w, float h, platform::Color color);
    // New corners for the rectangle, or for `contentSize` placed by `anchorPoint` (fractions
    // of the size at the origin); or a new colour for all four.
    static void UpdateQuadMesh(platform::Mesh& mesh, float x, float y, float w, float h);
    static void UpdateQuadMesh(platform::Mesh& mesh, platform::Vector2 contentSize, platform::Vector2 anchorPoint);
    static void UpdateQuadMesh(platform::Mesh& mesh, platform::Color color);

    // The atlas or font at the path. A missing one logs "Atlas '<path>' is not found" (or
    // "Font '<path>' is not found") and raises FileNotFoundError with that message when
    // `throwException` is set; otherwise it answers null.
    static std::shared_ptr<platform::SpriteCollection> LoadSpriteCollectionData(const std::string& path,
                                                                                bool throwException);
    static std::shared_ptr<platform::DynamicFont> LoadFontData(const std::string& path, bool throwException);

    // Sets the z of the current sprite's attach points, in their order, to z, z + dz,
    // z + 2dz, ... (a z of 0 leaves them), then adds the attach-point component to the
    // sprite's object, or refreshes the sprite.
    static platform::SpriteAttachPoints& CreateSpriteAttachPoints(platform::BaseSprite& sprite, float z, float dz);
    static void UpdateSpriteAttachPoints(platform::BaseSprite& sprite, float z, float dz);

    // The screen's dots per inch, 160 when the device reports none.
    static float GetDPI();
    // A physical length in metres as world units of the root camera.
    static float MetersToPoints(float m);

    // Scales by +scaleBy, then -scaleBy, `period` seconds each under a sine in-out ease,
    // forever, under `tag` (0 for scaleBy means 0.05, 0 for period 0.8).
    static std::shared_ptr<Action> CreatePulseAction(int tag, float scaleBy, float period);

    // The object's layer, and with `recurse` every descendant's, children in order.
    static void SetLayer(platform::SceneObject& obj, int layer, bool recurse);
};

}  // namespace Alpha

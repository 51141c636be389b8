#pragma once

#include "platform/engine/Bounds.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/sprites/MeshComponent.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class SpriteCollection;
struct SpriteDefinition;

// Base of the sprite kit's drawing components: a sprite of an atlas, a colour tint and a
// scale of its own (a negative axis flips it), drawn through its own mesh
// (MeshComponent) with the atlas's shared material. Every setter rebuilds the mesh at
// once. Quads use the
// corner order bottom-left, top-left, top-right, bottom-right. A quad that stands alone has
// the triangles (0, 1, 3) and (1, 2, 3): they share the top-left to bottom-right diagonal,
// along which SDL's software renderer copies an upright quad as one rectangle instead of two
// triangles. Quads that abut one another (slices, tiles) have (0, 1, 2) and (0, 2, 3), so
// they stay triangles: the rectangle copy rounds each quad's edges on its own and would open
// seams between them, where the triangles' shared edges never do.
class BaseSprite : public MeshComponent {
public:
    const std::shared_ptr<SpriteCollection>& Collection() const { return _collection; }
    int SpriteId() const { return _spriteId; }
    // The drawn sprite's definition; null before a collection is set.
    const SpriteDefinition* CurrentSprite() const;

    // Shows the named sprite of the collection (the placeholder when it has none). A null
    // collection draws nothing.
    void SetSprite(std::shared_ptr<SpriteCollection> collection, std::string_view name);
    void SetSprite(std::shared_ptr<SpriteCollection> collection, int spriteId);
    // Another sprite of the same collection.
    void SetSprite(std::string_view name);

    platform::Color Color() const { return _color; }
    void SetColor(platform::Color color);
    Vector3 Scale() const { return _scale; }
    void SetScale(Vector3 scale);
    // The mesh's extent in the object's local space.
    Bounds GetBounds() const;
    // Rebuilds the mesh now (after the sprite's data changed in place).
    void Build();

protected:
    BaseSprite() : MeshComponent("Sprite") {}

    // Fills the quads for the current sprite; colours and material are set by Build. Quads
    // are laid over the sprite's painted cell; of a trimmed sprite only the part over its
    // kept texels is added (kept_texels.hpp), while the bounds stay the painted quads'.
    struct Geometry {
        explicit Geometry(const SpriteDefinition& drawn) : sprite(drawn) {}

        const SpriteDefinition& sprite;
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        std::vector<int> triangles;
        // Adds one quad that stands alone from its lower-left and upper-right corners
        // (before scaling) and the matching uvs.
        void AddQuad(Vector2 low, Vector2 high, Vector2 uvLow, Vector2 uvHigh) {
            AddQuad(low, high, uvLow, uvHigh, false);
        }
        // The same for a quad of a surface of quads that abut one another.
        void AddJoinedQuad(Vector2 low, Vector2 high, Vector2 uvLow, Vector2 uvHigh) {
            AddQuad(low, high, uvLow, uvHigh, true);
        }

        // The corners of the quads as laid, before any was cut to the kept texels.
        bool laid = false;
        Vector2 laidMin;
        Vector2 laidMax;

    private:
        void AddQuad(Vector2 low, Vector2 high, Vector2 uvLow, Vector2 uvHigh, bool joined);
    };
    virtual void FillGeometry(const SpriteDefinition& sprite, Geometry& geometry) const = 0;

private:
    std::shared_ptr<SpriteCollection> _collection;
    int _spriteId = 0;
    platform::Color _color = platform::Color::White();
    Vector3 _scale{1.0f, 1.0f, 1.0f};
};

}  // namespace platform

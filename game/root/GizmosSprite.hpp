#pragma once

#include <memory>
#include <string>

namespace platform {
class Material;
class Mesh;
class SpriteCollection;
}  // namespace platform

namespace Alpha {

// The editor preview of an atlas sprite for a component that shows that sprite when the
// game runs: the sprite's mesh and the atlas's material, rebuilt only when the atlas or
// the sprite changes. Drawing the preview happens in an editor, which this program has
// not; the owner calls SetSprite as its sprite changes and Release when it is disabled.
class GizmosSprite {
public:
    ~GizmosSprite();

    // Loads the atlas by path. Unchanged atlas and name: nothing happens. A missing atlas
    // or sprite clears the preview material and forgets both.
    void SetSprite(const std::string& atlasPath, const std::string& spriteName);
    // The same with an atlas at hand, compared by its name; null does nothing. On a failure
    // the atlas's name is remembered and the sprite name forgotten.
    void SetSprite(const std::shared_ptr<platform::SpriteCollection>& atlas, const std::string& spriteName);
    // Destroys the preview mesh and forgets it.
    void Release();

    const std::shared_ptr<platform::Material>& PreviewMaterial() const { return _previewMaterial; }
    const std::shared_ptr<platform::Mesh>& PreviewMesh() const { return _previewMesh; }

private:
    // Builds the preview; false when the atlas lacks the sprite.
    bool Build(const platform::SpriteCollection& atlas, const std::string& spriteName);

    std::shared_ptr<platform::Material> _previewMaterial;
    std::shared_ptr<platform::Mesh> _previewMesh;
    std::string _atlasPath;
    std::string _spriteName;
};

}  // namespace Alpha

#pragma once

#include "ui/controls/KGUI.hpp"

#include <memory>
#include <string>

namespace platform {
class BaseSprite;
class SpriteCollection;
}  // namespace platform

namespace Alpha {

// One sprite of an atlas on the control's own object, named by the atlas's resource path
// and the sprite's name. A wrong sprite name shows the atlas's marked placeholder; a
// missing atlas draws nothing; neither raises, and the control still counts as loaded.
class KSprite : public KGUI {
public:
    // Public fields, set before Load.
    std::string CollectionPath;
    bool MakeBoxCollider = false;
    bool CalculateNormals = false;

    virtual platform::BaseSprite* Sprite() const;
    virtual void Load(const std::string& collection, const std::string& sprite);
    // Refused: a sprite needs its atlas and name.
    void Load() override;

    const std::string& SpriteName() const { return _spriteName; }
    // Once loaded, shows the new sprite at once (the atlas is loaded again).
    void SetSpriteName(const std::string& name);
    void ReloadSprite();

    // The drawn sprite's bounds; setting is refused.
    platform::Vector2 Size() const override;
    void SetSize(platform::Vector2 size) override;
    void SetColor(platform::Color color) override;
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;

    // A loaded copy on a new object "<name>Copy" beside this one: same parent, local
    // position, layer, atlas and sprite; colour, sorting order and scale are not copied.
    KSprite& Clone();

protected:
    std::shared_ptr<platform::SpriteCollection> LoadCollection(const std::string& path) const;
    // Adds the drawing component; KSlicedSprite draws a nine-slice instead.
    virtual platform::BaseSprite& AddSprite();
    // Steps 2 to 7 of the build, shared by the subclasses.
    void LoadSpriteComponent();

    std::string _spriteName;

private:
    platform::BaseSprite* _sprite = nullptr;
};

}  // namespace Alpha

#pragma once

#include "platform/sprites/SpriteDefinition.hpp"
#include "platform/sprites/image_codec.hpp"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Image;
class Material;
class Texture;

// An atlas ("sprite collection"): one page of pixels and the sprites cut from it, looked up
// by name. Sprite id 0 is always the placeholder, a clearly marked cell (grey with a
// magenta frame and cross) that every name the atlas lacks draws as, at a default size of
// 64 x 64 units, so a screen always renders; each missing name is logged once. All sprites
// draw with one shared material ("Sprites/Default" over the page), which is what lets a
// screen's sprites share batches.
class SpriteCollection {
public:
    static constexpr int MissingSpriteId = 0;
    static constexpr float PlaceholderSize = 64.0f;

    // `page` is the atlas picture; `sprites` name cells inside it. A sprite whose cell
    // leaves the page, or whose name came before, is dropped with an error logged.
    SpriteCollection(std::string name, const Image& page, std::vector<SpriteDefinition> sprites);
    // The same for a page still to decode: its size now, its picture written by `page`
    // straight into the texture's pixels (the page's region of them), on the shared
    // PageDecodeQueue, and awaited when the texture is first drawn or read. A page that
    // does not come (false, or an exception) is logged and drawn transparent. `page` is
    // called again when a device has unloaded the texture (see Texture::SetReloadSource): on
    // the shared PageDecodeQueue where the device brings the page back ahead of its draw,
    // else on the drawing thread.
    using PageSource = std::function<bool(PixelRegion into)>;
    SpriteCollection(std::string name, int pageWidth, int pageHeight, PageSource page,
                     std::vector<SpriteDefinition> sprites);
    ~SpriteCollection();

    const std::string& Name() const { return _name; }
    // The id of the named sprite; MissingSpriteId (logged once per name) when there is none.
    int GetSpriteIdByName(std::string_view name) const;
    bool HasSprite(std::string_view name) const;
    // The definition of a valid id; the placeholder's for any other.
    const SpriteDefinition& Definition(int id) const;
    // For code that adjusts a sprite's data in place (the z of its attach points).
    SpriteDefinition& MutableDefinition(int id);
    int SpriteCount() const { return static_cast<int>(_sprites.size()); }

    const std::shared_ptr<platform::Texture>& Texture() const { return _texture; }
    const std::shared_ptr<platform::Material>& Material() const { return _material; }

private:
    // Lays the sprites out on a page of that size with the placeholder's strip below it;
    // answers the full page's size.
    std::pair<int, int> Lay(int pageWidth, int pageHeight, std::vector<SpriteDefinition> sprites);
    void MakeMaterial();

    std::string _name;
    std::vector<SpriteDefinition> _sprites;
    std::map<std::string, int, std::less<>> _ids;
    std::shared_ptr<platform::Texture> _texture;
    std::shared_ptr<platform::Material> _material;
    mutable std::set<std::string, std::less<>> _reportedMissing;
};

}  // namespace platform

#pragma once

#include "platform/engine/Signal.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/PixelRegion.hpp"
#include "platform/sprites/GlyphSource.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class Material;
class Texture;

// A glyph placed in a font's texture, at one pixel size. Bounds are relative to the pen
// on the baseline (y up), in whole pixels; the uvs are the corners of its cell. Glyphs lie
// upside down in the texture, so the top corners have the smaller v: uvTopLeft lies
// neither right of nor above uvBottomRight, which is what text code that widens the
// sampled cell by half a texel expects of an upright glyph.
struct CharacterInfo {
    int advance = 0;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    Vector2 uvTopLeft;
    Vector2 uvTopRight;
    Vector2 uvBottomRight;
    Vector2 uvBottomLeft;
};

// A font drawn on demand: glyphs are rendered at the sizes asked for and kept in one
// texture per font, which grows (doubling, up to 2048 x 2048) when full. Growing re-packs
// every glyph, so their uvs change: the font then raises TextureRebuilt() naming itself,
// once per request, after the request is complete. When even the largest texture cannot
// hold them, the texture is emptied and only the request's characters are packed again.
// Characters the face lacks draw as '?'. The texture keeps no memory copy once a device holds
// it: the glyphs kept paint it again, when new ones are added to it or a device makes it again.
class DynamicFont {
public:
    static constexpr int InitialTextureSize = 256;
    static constexpr int MaxTextureSize = 2048;

    // `ownSize` is the font's own size in pixels: LineHeight and Ascent are given at it.
    DynamicFont(std::string name, std::unique_ptr<GlyphSource> source, int ownSize = 32);
    ~DynamicFont();
    DynamicFont(const DynamicFont&) = delete;
    DynamicFont& operator=(const DynamicFont&) = delete;

    const std::string& Name() const { return _name; }
    int FontSize() const { return _ownSize; }
    int LineHeight() const { return _lineHeight; }
    int Ascent() const { return _ascent; }

    // Makes sure every character of the UTF-8 text is in the texture at `size`.
    void RequestCharactersInTexture(std::string_view text, int size);
    // The glyph of a character already requested at `size`; false when it was not.
    bool GetCharacterInfo(char32_t character, CharacterInfo& info, int size) const;

    const std::shared_ptr<platform::Texture>& Texture() const { return _texture; }
    // The font's material: "Sprites/Default" over the glyph texture, shared by its users.
    const std::shared_ptr<platform::Material>& Material() const { return _material; }

    // The font system's notice that a font's texture was rebuilt (all fonts share it).
    static Signal<DynamicFont&>& TextureRebuilt();

private:
    using Key = std::pair<char32_t, int>;
    struct Glyph {
        GlyphBitmap bitmap;
        int x = 0;
        int y = 0;
        bool placed = false;
    };
    using Glyphs = std::map<Key, Glyph>;

    // Every character of the text is kept at `size` already: the common request, which
    // labels make every frame, answered without allocating.
    bool HasAll(std::string_view text, int size) const;
    Glyph* Add(char32_t character, int size);
    bool Place(Glyph& glyph);
    // Packs every kept glyph into a texture of the given size; false when they do not fit.
    bool Repack(int width, int height);
    void Draw(const Glyph& glyph);
    // The page's memory copy, let go after an upload, painted again before glyphs are added.
    void RestorePage();
    // Lets a device make the page again from the glyphs (the texture's reload source), which
    // also tells the device it need not keep a memory copy of it.
    void SetPageSource();
    // The whole page as the placed glyphs paint it.
    static void Paint(const Glyphs& glyphs, PixelRegion page);

    std::string _name;
    std::unique_ptr<GlyphSource> _source;
    int _ownSize;
    int _lineHeight = 0;
    int _ascent = 0;
    // Shared with the texture's reload source, which may outlive the font.
    std::shared_ptr<Glyphs> _glyphs = std::make_shared<Glyphs>();
    std::shared_ptr<platform::Texture> _texture;
    std::shared_ptr<platform::Material> _material;
    // The shelf packer's state: the current row's top, its height, and the next x.
    int _shelfTop = 0;
    int _shelfHeight = 0;
    int _shelfX = 0;
};

}  // namespace platform

/*
 * Renders glyphs on request, packs them in rows into one texture page and answers where each lies.
 * A request first looks for every character in the glyph map; missing ones are rendered, placed on
 * the current shelf and drawn, and a page that is full is enlarged and packed anew. The map is the
 * lasting record: the page can be painted from it at any time, by the font or by the texture's
 * reload source. A character has to be requested at a size before its info can be read at that
 * size.
 */
#include "platform/sprites/DynamicFont.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/utf8.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Empty texels around each glyph, so that sampling a cell never picks up its neighbour.
constexpr int Padding = 1;
// The empty texels: white, so that filtering at a glyph's edge fades its coverage without
// darkening its colour.
constexpr Color Blank{1.0f, 1.0f, 1.0f, 0.0f};

// Writes the glyph's bitmap with its upper-left corner at (left, top) of the page, its top
// row lowest: glyphs lie upside down in the page.
void DrawGlyph(const Image& image, int left, int top, PixelRegion page) {
    // Clips on the right and skips rows outside the page, so the copy stays inside the region.
    // Both sides use 4 bytes a texel, but the image's rows are packed tightly while the page's are
    // a stride apart.
    const int height = image.Height();
    const int width = std::min(image.Width(), page.width - left);
    if (left < 0 || width <= 0) {
        return;
    }
    const auto rowBytes = static_cast<std::size_t>(image.Width()) * 4;
    for (int y = 0; y < height; ++y) {
        // Flips the rows: with top 1 and height 3, picture row 0 goes to page row 3 and picture
        // row 2 to page row 1.
        const int row = top + height - 1 - y;
        if (row >= 0 && row < page.height) {
            std::memcpy(page.data + static_cast<std::size_t>(row) * page.stride + static_cast<std::size_t>(left) * 4,
                        image.Data() + static_cast<std::size_t>(y) * rowBytes, static_cast<std::size_t>(width) * 4);
        }
    }
}

}  // namespace

DynamicFont::DynamicFont(std::string name, std::unique_ptr<GlyphSource> source, int ownSize)
    : _name(std::move(name)), _source(std::move(source)), _ownSize(ownSize) {
    const FaceMetrics metrics = _source->Metrics(ownSize);
    _lineHeight = metrics.lineHeight;
    _ascent = metrics.ascent;
    _texture =
        std::make_shared<platform::Texture>(InitialTextureSize, InitialTextureSize, TextureFormat::Alpha8);
    _texture->Fill(Blank);
    _texture->SetName(_name);
    _texture->SetReadable(false);
    SetPageSource();
    _material = std::make_shared<platform::Material>();
    _material->SetName(_name);
    _material->SetMainTex(_texture);
}

DynamicFont::~DynamicFont() = default;

// Made at first use and shared by all fonts, so a listener has to compare the font it is handed
// with its own.
Signal<DynamicFont&>& DynamicFont::TextureRebuilt() {
    static Signal<DynamicFont&> signal;
    return signal;
}

// Newlines never get a glyph and are passed over here as in the request; counting them would make
// every text of several lines look incomplete. The size is part of the key: 'A' at 16 does not
// answer for 'A' at 32.
bool DynamicFont::HasAll(std::string_view text, int size) const {
    for (std::string_view rest = text; !rest.empty();) {
        const Utf8Step step = DecodeUtf8Step(rest);
        rest.remove_prefix(step.Length);
        if (step.CodePoint != U'\n' && !_glyphs->contains({step.CodePoint, size})) {
            return false;
        }
    }
    return true;
}

void DynamicFont::RequestCharactersInTexture(std::string_view text, int size) {
    if (HasAll(text, size)) {
        return;
    }
    bool rebuilt = false;
    bool added = false;
    const std::u32string characters = DecodeUtf8(text);
    for (const char32_t character : characters) {
        if (character == U'\n' || _glyphs->contains({character, size})) {
            continue;
        }
        // The glyph enters the map before it has a place, so a repack below takes it along and it
        // needs no second Place.
        Glyph* glyph = Add(character, size);
        if (glyph == nullptr) {
            continue;
        }
        // The page's pixels must be back before the first new glyph is drawn into them. The new
        // glyph is still unplaced, so the repainting leaves it out.
        if (!added) {
            RestorePage();
        }
        added = true;
        if (Place(*glyph)) {
            continue;
        }
        rebuilt = true;
        int width = _texture->Width();
        int height = _texture->Height();
        bool packed = false;
        // Doubles the shorter side, the width on a tie, until all fits: 256 x 256, 512 x 256, 512
        // x 512, and so on up to the largest size.
        while (!packed && (width < MaxTextureSize || height < MaxTextureSize)) {
            (width <= height ? width : height) *= 2;
            packed = Repack(width, height);
        }
        if (!packed) {
            // Full at the largest size: keep only what this request needs.
            Log::Warning("Font '" + _name + "': glyph texture full; dropping glyphs not asked for now");
            std::erase_if(*_glyphs, [&](const auto& entry) {
                return entry.first.second != size ||
                       characters.find(entry.first.first) == std::u32string::npos;
            });
            if (!Repack(width, height)) {
                // Not even this request's glyphs fit together: the page starts empty again and the
                // characters still to come are added to it. `glyph` points to nothing from here
                // on.
                _glyphs->clear();
                Repack(width, height);
            }
        }
    }
    // One upload serves all glyphs added. Listeners are told only after it, when the uvs they read
    // are final for this request.
    if (added) {
        _texture->Apply();
        SetPageSource();
    }
    if (rebuilt) {
        TextureRebuilt().Raise(*this);
    }
}

DynamicFont::Glyph* DynamicFont::Add(char32_t character, int size) {
    std::optional<GlyphBitmap> bitmap = _source->Render(character, size);
    if (!bitmap && character != U'?') {
        bitmap = _source->Render(U'?', size);
    }
    if (!bitmap) {
        return nullptr;
    }
    Glyph& glyph = (*_glyphs)[{character, size}];
    glyph.bitmap = std::move(*bitmap);
    return &glyph;
}

// Fills shelves from left to right. A 10 x 12 picture takes a 12 x 14 cell: the first lies at (1,
// 1) and the next one starts at x 13, two empty texels away. False leaves the glyph unplaced, and
// the shelf may already have moved on, so a Repack has to follow.
bool DynamicFont::Place(Glyph& glyph) {
    const int w = glyph.bitmap.image.Width() + Padding * 2;
    const int h = glyph.bitmap.image.Height() + Padding * 2;
    // The next shelf starts below the tallest cell of this one, so cells of different heights
    // cannot overlap.
    if (_shelfX + w > _texture->Width()) {
        _shelfTop += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (w > _texture->Width() || _shelfTop + h > _texture->Height()) {
        return false;
    }
    glyph.x = _shelfX + Padding;
    glyph.y = _shelfTop + Padding;
    glyph.placed = true;
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    Draw(glyph);
    return true;
}

// Every position changes, so uvs read earlier are void afterwards, also when this fails. A failure
// leaves only some glyphs placed; the caller tries a larger size or fewer glyphs.
bool DynamicFont::Repack(int width, int height) {
    _texture->Resize(width, height);
    _texture->Fill(Blank);
    _shelfTop = 0;
    _shelfHeight = 0;
    _shelfX = 0;
    // Tallest first packs shelves tightly; the map order breaks ties, so the layout only
    // depends on the glyphs kept.
    std::vector<Glyph*> order;
    for (auto& [key, glyph] : *_glyphs) {
        // Cleared for all first: after a failure, the glyphs not reached must not be painted or
        // reported at their old positions.
        glyph.placed = false;
        order.push_back(&glyph);
    }
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) {
        return a->bitmap.image.Height() > b->bitmap.image.Height();
    });
    for (Glyph* glyph : order) {
        if (!Place(*glyph)) {
            return false;
        }
    }
    return true;
}

void DynamicFont::Draw(const Glyph& glyph) {
    Image& page = _texture->MutablePixels();
    DrawGlyph(glyph.bitmap.image, glyph.x, glyph.y, CornerOf(page, page.Width(), page.Height()));
}

// Each placed glyph is painted where it was and the size stays the same, so uvs already handed out
// remain valid.
void DynamicFont::RestorePage() {
    if (!_texture->Released()) {
        return;
    }
    _texture->Resize(_texture->Width(), _texture->Height());
    Image& page = _texture->MutablePixels();
    Paint(*_glyphs, CornerOf(page, page.Width(), page.Height()));
}

void DynamicFont::SetPageSource() {
    // Captures the shared map and not the font. The map is the live one, so glyphs added later are
    // painted too.
    _texture->SetReloadSource([glyphs = std::shared_ptr<const Glyphs>(_glyphs)](PixelRegion into) {
        Paint(*glyphs, into);
    });
}

// Writes every texel before the glyphs, so nothing the region held earlier shows between them.
void DynamicFont::Paint(const Glyphs& glyphs, PixelRegion page) {
    const Color32 blank = Color32::FromColor(Blank);
    for (int y = 0; y < page.height; ++y) {
        std::uint8_t* row = page.data + static_cast<std::size_t>(y) * page.stride;
        for (int x = 0; x < page.width; ++x) {
            std::uint8_t* texel = row + static_cast<std::size_t>(x) * 4;
            texel[0] = blank.r;
            texel[1] = blank.g;
            texel[2] = blank.b;
            texel[3] = blank.a;
        }
    }
    for (const auto& [key, glyph] : glyphs) {
        if (glyph.placed) {
            DrawGlyph(glyph.bitmap.image, glyph.x, glyph.y, page);
        }
    }
}

// False leaves `info` untouched. The uvs cover the picture without its padding and hold only until
// the next rebuild.
bool DynamicFont::GetCharacterInfo(char32_t character, CharacterInfo& info, int size) const {
    const auto it = _glyphs->find({character, size});
    if (it == _glyphs->end() || !it->second.placed) {
        return false;
    }
    const Glyph& glyph = it->second;
    const GlyphBitmap& b = glyph.bitmap;
    info.advance = b.advance;
    info.minX = b.minX;
    info.maxX = b.maxX;
    info.minY = b.minY;
    info.maxY = b.maxY;
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    const float left = static_cast<float>(glyph.x) / w;
    const float right = static_cast<float>(glyph.x + b.image.Width()) / w;
    // The glyph's top row is the cell's lowest in the page (upside down).
    const float bottom = 1.0f - static_cast<float>(glyph.y) / h;
    const float top = 1.0f - static_cast<float>(glyph.y + b.image.Height()) / h;
    info.uvTopLeft = {left, top};
    info.uvTopRight = {right, top};
    info.uvBottomRight = {right, bottom};
    info.uvBottomLeft = {left, bottom};
    return true;
}

}  // namespace platform

/*
 * Builds an atlas: its sprites' definitions, the texture they are cut from, and a placeholder for
 * names it does not have. Both constructors run Lay first, which checks the sprites and settles
 * the full page's size, then make the texture, then the material that uses it. One copies a
 * picture already in memory; the other gives the texture a fill function that decodes the page
 * through the shared queue. Sprite ids are indexes into _sprites, where the placeholder comes
 * first.
 */
#include "platform/sprites/SpriteCollection.hpp"

#include "platform/io/Log.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/PixelRegion.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/PageDecodeQueue.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>

namespace platform {

namespace {

constexpr int PlaceholderCell = 32;
constexpr int Gap = 2;

void SetTexel(PixelRegion region, int x, int y, Color32 colour) {
    // The stride is the bytes from one row to the next and may be more than four per texel of
    // width. The casts come before the products so that these are not computed in int.
    std::uint8_t* texel = region.data + static_cast<std::size_t>(y) * region.stride + static_cast<std::size_t>(x) * 4;
    texel[0] = colour.r;
    texel[1] = colour.g;
    texel[2] = colour.b;
    texel[3] = colour.a;
}

void DrawPlaceholder(PixelRegion page, int left, int top) {
    const Color32 fill{200, 200, 200, 255};
    const Color32 mark{255, 0, 255, 255};
    for (int y = 0; y < PlaceholderCell; ++y) {
        for (int x = 0; x < PlaceholderCell; ++x) {
            const bool frame = x < 2 || y < 2 || x >= PlaceholderCell - 2 || y >= PlaceholderCell - 2;
            // The two diagonals, each three texels wide; on the second, x + y is about 31.
            const bool cross = std::abs(x - y) <= 1 || std::abs(x + y - (PlaceholderCell - 1)) <= 1;
            SetTexel(page, left + x, top + y, frame || cross ? mark : fill);
        }
    }
}

// The page over the full page's size, with the placeholder's strip at `top`.
Image FullPage(const Image& page, int width, int height, int top) {
    Image full(width, height);
    full.Blit(page, 0, 0);
    DrawPlaceholder(CornerOf(full, width, height), 0, top);
    return full;
}

}  // namespace

// Fills _sprites and _ids and returns the full page's width and height. It needs only the page's
// size, not its pixels, so it can run before the page is decoded.
std::pair<int, int> SpriteCollection::Lay(int pageWidth, int pageHeight, std::vector<SpriteDefinition> sprites) {
    // The placeholder goes in a strip added below the page.
    const int width = std::max(pageWidth, PlaceholderCell);
    // A page 100 texels high puts the placeholder at 102 and makes the full height 134; an empty
    // page has no gap.
    const int top = pageHeight + (pageWidth <= 0 || pageHeight <= 0 ? 0 : Gap);

    // Must be pushed first: the constructors read the strip's top from _sprites.front(), and
    // Definition falls back on it. It is left out of _ids, so no name finds it.
    SpriteDefinition placeholder;
    placeholder.name = "";
    placeholder.cell = {0, top, PlaceholderCell, PlaceholderCell};
    placeholder.size = {PlaceholderSize, PlaceholderSize};
    _sprites.push_back(placeholder);
    for (SpriteDefinition& sprite : sprites) {
        const RectInt& c = sprite.cell;
        // A cell whose painted texels were all transparent keeps none of them.
        const bool kept = sprite.Trimmed() ? c.width >= 0 && c.height >= 0 && !sprite.PaintedCell().Empty()
                                           : c.width > 0 && c.height > 0;
        // Summed in 64 bits, because x = 2147483647 plus a width of 1 would overflow an int and
        // could pass as inside.
        const bool inside = kept && c.x >= 0 && c.y >= 0 && std::int64_t{c.x} + c.width <= pageWidth &&
                            std::int64_t{c.y} + c.height <= pageHeight &&
                            std::int64_t{pageWidth} + sprite.trimRight <= std::numeric_limits<int>::max() &&
                            std::int64_t{pageHeight} + sprite.trimBottom <= std::numeric_limits<int>::max();
        if (!inside) {
            Log::Error("Sprite kit: atlas '" + _name + "' sprite '" + sprite.name +
                       "' lies outside its page");
            continue;
        }
        // The first sprite of a name wins. A refused sprite is logged and left out, and the rest
        // of the atlas still loads.
        if (sprite.name.empty() || _ids.contains(sprite.name)) {
            Log::Error("Sprite kit: atlas '" + _name + "' names sprite '" + sprite.name +
                       "' twice or not at all");
            continue;
        }
        // The id is the index the sprite is about to get, so this comes before push_back, and
        // before the move that takes the name. Refused sprites leave no gaps in the ids.
        _ids.emplace(sprite.name, static_cast<int>(_sprites.size()));
        _sprites.push_back(std::move(sprite));
    }
    const int height = top + PlaceholderCell;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Cells count rows down from the top while v runs up from the bottom: a cell at y = 0, 32
    // high, in a full height of 128 spans v 0.75 to 1.
    const auto uvMin = [&](const RectInt& c) {
        return Vector2{static_cast<float>(c.x) / w, 1.0f - static_cast<float>(c.y + c.height) / h};
    };
    const auto uvMax = [&](const RectInt& c) {
        return Vector2{static_cast<float>(c.x + c.width) / w, 1.0f - static_cast<float>(c.y) / h};
    };
    // Done for the placeholder too, and measured against the full page, strip included, not the
    // page alone.
    for (SpriteDefinition& sprite : _sprites) {
        sprite.uvMin = uvMin(sprite.PaintedCell());
        sprite.uvMax = uvMax(sprite.PaintedCell());
        sprite.keptUvMin = uvMin(sprite.cell);
        sprite.keptUvMax = uvMax(sprite.cell);
    }
    return {width, height};
}

void SpriteCollection::MakeMaterial() {
    _texture->SetName(_name);
    _material = std::make_shared<platform::Material>();
    _material->SetName(_name);
    _material->SetMainTex(_texture);
}

SpriteCollection::SpriteCollection(std::string name, const Image& page, std::vector<SpriteDefinition> sprites)
    : _name(std::move(name)) {
    const auto [width, height] = Lay(page.Width(), page.Height(), std::move(sprites));
    // Lay has to have run by now, as the strip's top is read from the first sprite.
    _texture = std::make_shared<platform::Texture>(FullPage(page, width, height, _sprites.front().cell.y));
    MakeMaterial();
}

SpriteCollection::SpriteCollection(std::string name, int pageWidth, int pageHeight, PageSource page,
                                   std::vector<SpriteDefinition> sprites)
    : _name(std::move(name)) {
    const auto [laidWidth, laidHeight] = Lay(pageWidth, pageHeight, std::move(sprites));
    // The full page written where it is given (a picture's memory, or a device's): the
    // page, the rest cleared, the placeholder in its strip. Named copies: clang 14 cannot
    // capture structured bindings.
    Texture::ReloadSource fill = [name = _name, page = std::move(page), pageWidth, pageHeight,
                                  top = _sprites.front().cell.y](PixelRegion full) {
        bool decoded = false;
        // Exceptions end here because this runs as a queue job, and those must not throw. A page
        // that throws is then handled like one that answers false.
        try {
            // The page writes into the upper left of the full region, stepping by the full
            // region's stride, so no second copy is needed.
            decoded = page({full.data, pageWidth, pageHeight, full.stride});
        } catch (const std::exception& error) {
            Log::Error("Sprite kit: atlas '" + name + "': its page cannot be read: " + error.what());
        }
        if (!decoded) {
            Log::Error("Sprite kit: atlas '" + name + "': its page cannot be read; drawn transparent");
        }
        for (int y = 0; y < full.height; ++y) {
            std::uint8_t* row = full.data + static_cast<std::size_t>(y) * full.stride;
            // A decoded row keeps its first pageWidth texels: with a page 20 wide in a full width
            // of 32, texels 20 to 31 are cleared. After a failed decode whole rows are cleared, so
            // half-written pixels do not show.
            const int from = decoded && y < pageHeight ? pageWidth : 0;
            std::fill(row + static_cast<std::size_t>(from) * 4, row + static_cast<std::size_t>(full.width) * 4,
                      std::uint8_t{0});
        }
        // Drawn last, since the clearing above covers its strip.
        DrawPlaceholder(full, 0, top);
    };
    // Decoded on the page-decode thread: straight into the device's memory where the device
    // makes it so (at once, or once a screen holds it), else into a picture of its own from
    // now. Made again the same way when a device has dropped it: on that thread where the
    // device asks for it ahead of its draw, else on the thread that draws it.
    _texture = std::make_shared<platform::Texture>(
        laidWidth, laidHeight, std::move(fill), [](std::function<void()> job) -> Texture::Wait {
            // The job writes its pixels through `fill`; the empty Image only satisfies the queue's
            // job type.
            auto decoding = PageDecodeQueue::Shared().Add([job = std::move(job)] {
                job();
                return Image();
            });
            // The returned function holds the ticket, which keeps a job that has not started from
            // being dropped. Calling it runs such a job on the calling thread.
            return [decoding] { PageDecodeQueue::Await(*decoding); };
        });
    MakeMaterial();
    RenderSystem* system = RenderSystem::Current();
    if (system == nullptr || !system->Device().MakeAhead(*_texture)) {
        _texture->MakeElsewhereNow();
    }
}

SpriteCollection::~SpriteCollection() = default;

int SpriteCollection::GetSpriteIdByName(std::string_view name) const {
    if (const auto it = _ids.find(name); it != _ids.end()) {
        return it->second;
    }
    // emplace answers true only for a name not seen before, so each missing name is logged once,
    // however often it is asked for.
    if (_reportedMissing.emplace(name).second) {
        Log::MissingAsset("atlas '" + _name + "' has no sprite '" + std::string(name) + "'; drawing a placeholder");
    }
    return MissingSpriteId;
}

// Asks without logging a missing name, unlike GetSpriteIdByName.
bool SpriteCollection::HasSprite(std::string_view name) const {
    return _ids.find(name) != _ids.end();
}

// With five entries, ids 1 to 4 give sprites; 0, negative ids and 5 upwards give the placeholder,
// so the reference is valid for every id.
const SpriteDefinition& SpriteCollection::Definition(int id) const {
    return id > 0 && id < static_cast<int>(_sprites.size()) ? _sprites[static_cast<std::size_t>(id)]
                                                            : _sprites.front();
}

// A bad id gives the placeholder itself, so writing through it changes what all missing sprites
// draw.
SpriteDefinition& SpriteCollection::MutableDefinition(int id) {
    return const_cast<SpriteDefinition&>(Definition(id));
}

}  // namespace platform

#include "platform/sprites/sprite_assets.hpp"

#include "platform/engine/Resources.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/SpriteAnimationLibrary.hpp"
#include "platform/sprites/SpriteAssetPlatform.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/atlas_index.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {

std::string LastPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A page decoded from its file, read again for each decode rather than its bytes held beside
// the page (the game's pages' files hold about 1.2 MB): the first decode, and each after a
// device has unloaded the page, reads it. None to read (the file gone since) draws transparent.
SpriteCollection::PageSource PageFromFile(const Resources& resources, const ImageDecoder& decoder,
                                          const std::string& path) {
    return [decoder, file = resources.FindAssetFile(path).value_or(std::string())](PixelRegion into) {
        const std::optional<std::vector<std::uint8_t>> bytes =
            file.empty() ? std::nullopt : Resources::ReadFile(file);
        return bytes && decoder(*bytes, into);
    };
}

// Registered after the atlas loader; a path with an index is an atlas's, even a broken one.
std::shared_ptr<SpriteCollection> LoadSingleSprite(Resources& resources, const ImageDecoder& decoder,
                                                   const std::string& path) {
    if (resources.ReadAssetFile(path + ".json")) {
        return nullptr;
    }
    auto bytes = resources.ReadAssetFile(path + ".png");
    if (!bytes) {
        return nullptr;
    }
    const auto size = PngSize(*bytes);
    // Decoded once here so that a broken file gives no sprite at once, as an atlas's index does.
    Image picture = size ? Image(size->first, size->second) : Image();
    if (!size || !decoder(*bytes, CornerOf(picture, size->first, size->second))) {
        Log::Error("Sprite '" + path + "': the picture cannot be read");
        return nullptr;
    }
    SpriteDefinition sprite;
    sprite.name = LastPart(path);
    sprite.cell = {0, 0, picture.Width(), picture.Height()};
    sprite.size = {static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
    // Read again, as an atlas page's file is, when a device that lost or unloaded the texture
    // makes it again.
    return std::make_shared<SpriteCollection>(sprite.name, picture.Width(), picture.Height(),
                                              PageFromFile(resources, decoder, path + ".png"),
                                              std::vector<SpriteDefinition>{sprite});
}

}  // namespace

void RegisterAtlasAssets(Resources& resources, ImageDecoder decoder) {
    resources.RegisterLoader<SpriteCollection>(
        [&resources, decoder](const std::string& path) -> std::shared_ptr<SpriteCollection> {
            const std::string variant = SpriteAssetPlatform::VariantIndex(path);
            auto text = variant.empty() ? std::nullopt : resources.ReadAssetFile(variant);
            if (!text) {
                text = resources.ReadAssetFile(path + ".json");
            }
            if (!text) {
                return nullptr;
            }
            std::string error;
            const std::optional<AtlasIndex> index = ParseAtlasIndex(
                std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), error);
            if (!index) {
                Log::Error("Atlas '" + path + "': the index cannot be read: " + error);
                return nullptr;
            }
            const std::size_t slash = path.find_last_of('/');
            const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
            auto pageBytes = resources.ReadAssetFile(folder + index->page);
            // Screens build on the page's size at once; its pixels are decoded off the main
            // thread and waited for when first drawn, so the first frames need not wait.
            const auto size = pageBytes ? PngSize(*pageBytes) : std::nullopt;
            if (!size) {
                Log::Error("Atlas '" + path + "': the page '" + index->page + "' cannot be read");
                return nullptr;
            }
            return std::make_shared<SpriteCollection>(LastPart(path), size->first, size->second,
                                                      PageFromFile(resources, decoder, folder + index->page),
                                                      index->sprites);
        });
    resources.RegisterLoader<SpriteCollection>(
        [&resources, decoder = std::move(decoder)](const std::string& path) {
            return LoadSingleSprite(resources, decoder, path);
        });
}

void RegisterSpriteAnimationAssets(Resources& resources) {
    resources.RegisterLoader<SpriteAnimationLibrary>(
        [&resources](const std::string& path) -> std::shared_ptr<SpriteAnimationLibrary> {
            const auto text = resources.ReadAssetFile(path + ".json");
            if (!text) {
                return nullptr;
            }
            std::string error;
            std::optional<SpriteAnimationLibrary> library = SpriteAnimationLibrary::Parse(
                std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), error);
            if (!library) {
                Log::Error("Sprite animations '" + path + "' cannot be read: " + error);
                return nullptr;
            }
            return std::make_shared<SpriteAnimationLibrary>(std::move(*library));
        });
}

void RegisterFontAssets(Resources& resources, GlyphSourceFactory factory) {
    resources.RegisterLoader<DynamicFont>(
        [factory = std::move(factory)](const std::string& path) -> std::shared_ptr<DynamicFont> {
            std::unique_ptr<GlyphSource> source = factory(path);
            if (!source) {
                return nullptr;
            }
            const std::size_t slash = path.find_last_of('/');
            return std::make_shared<DynamicFont>(slash == std::string::npos ? path : path.substr(slash + 1),
                                                 std::move(source));
        });
}

}  // namespace platform

#include "platform/backend/sdl/sdl_assets.hpp"

#include "platform/backend/sdl/SdlGlyphSource.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/material_assets.hpp"
#include "platform/sprites/sprite_assets.hpp"

#include <filesystem>
#include <map>

namespace platform {

namespace {

constexpr const char* FontFolders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                       "/usr/local/share/fonts/"};

}  // namespace

std::string FontFileFor(const std::string& path) {
    static const std::map<std::string, std::string> files{
        {"Fonts/MyriadPro", "DejaVuSans.ttf"},
        {"Fonts/Stavrel", "DejaVuSansCondensed-Bold.ttf"},
    };
    const auto it = files.find(path);
    if (it == files.end()) {
        return {};
    }
    for (const char* folder : FontFolders) {
        const std::string file = std::string(folder) + it->second;
        std::error_code error;
        if (std::filesystem::exists(file, error)) {
            return file;
        }
    }
    Log::Error("Font '" + path + "': the face " + it->second + " is not installed (fonts-dejavu)");
    return {};
}

void RegisterSdlAssets(Resources& resources) {
    RegisterMaterialAssets(resources);
    RegisterAtlasAssets(resources, DecodePng);
    RegisterSpriteAnimationAssets(resources);
    RegisterFontAssets(resources, [](const std::string& path) -> std::unique_ptr<GlyphSource> {
        const std::string file = FontFileFor(path);
        if (file.empty()) {
            return nullptr;
        }
        return std::make_unique<SdlGlyphSource>(file);
    });
}

}  // namespace platform

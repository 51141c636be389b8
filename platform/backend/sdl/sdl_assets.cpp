/*
 * Ties the asset loaders to the decoders that need SDL and finds the installed file behind a font
 * path. RegisterSdlAssets hands over a font callback that turns a path into a file with
 * FontFileFor, and the file into a glyph source.
 */
#include "platform/backend/sdl/sdl_assets.hpp"

#include "platform/backend/sdl/SdlGlyphSource.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/material_assets.hpp"
#include "platform/sprites/sprite_assets.hpp"

#include <filesystem>
#include <map>
#include <vector>

namespace platform {

namespace {

// A face of a Debian font package: where the package puts its file.
struct Face {
    const char* file;
    const char* package;
    std::vector<const char*> folders;
};

}  // namespace

std::string FontFileFor(const std::string& path) {
    static const std::map<std::string, Face> faces{
        {"Fonts/MyriadPro",
         {"DejaVuSans.ttf", "fonts-dejavu-core", {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/"}}},
        {"Fonts/Stavrel",
         {"BebasNeue-Regular.otf", "fonts-bebas-neue",
          {"/usr/share/fonts/opentype/bebas-neue/", "/usr/share/fonts/bebas-neue/"}}},
    };
    const auto it = faces.find(path);
    if (it == faces.end()) {
        return {};
    }
    // A copy, since the table is static and shared by all calls. The local folder goes last, so
    // the package's own file wins where both exist.
    std::vector<const char*> folders = it->second.folders;
    folders.push_back("/usr/local/share/fonts/");
    for (const char* folder : folders) {
        const std::string file = std::string(folder) + it->second.file;
        // With an error code, exists answers false for a folder it cannot look into instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::exists(file, error)) {
            return file;
        }
    }
    // Only a known face whose file is absent is logged; an unknown path has already returned empty
    // in silence.
    Log::Error("Font '" + path + "': the face " + it->second.file + " is not installed (" + it->second.package + ")");
    return {};
}

void RegisterSdlAssets(Resources& resources) {
    RegisterMaterialAssets(resources);
    RegisterAtlasAssets(resources, DecodePngInto);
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

#pragma once

#include <string>

namespace platform {

class Resources;

// The asset loaders that need SDL, with the named materials: atlases decoded with
// SDL_image, and the game's fonts drawn by SDL_ttf from free Debian faces: "Fonts/MyriadPro"
// is DejaVu Sans and "Fonts/Stavrel", the titles' display face, Bebas Neue, a face of
// capitals (both cover Latin and Cyrillic). An SdlSession must outlive the loaded fonts.
void RegisterSdlAssets(Resources& resources);

// The TrueType file a font resource path stands for; empty for an unknown path or when the
// file is not installed.
std::string FontFileFor(const std::string& path);

}  // namespace platform

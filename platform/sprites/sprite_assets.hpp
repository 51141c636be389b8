#pragma once

#include "platform/sprites/GlyphSource.hpp"
#include "platform/sprites/image_codec.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Resources;

// Registers the sprite kit's loaders with the resource registry.
//
// Atlases (SpriteCollection) by path "Atlases/X/X": the index "X.json" beside the page it
// names, under the asset root, or the asset platform's variant of it (SpriteAssetPlatform). A missing index answers none; an index or page that cannot
// be read answers none with an error naming the path, and a sprite that does not fit its
// page is left out with an error, so bad asset files never stop the game. A page must be a
// PNG: it is laid out on the size its header announces and decoded straight into its
// texture's pixels on the shared PageDecodeQueue, its pixels waited for when the atlas is
// first drawn (a run's frames do not depend on the thread's timing); one that then does not
// decode to that size draws transparent, with an error. Its file is read again for each
// decode, not held: when no screen has drawn the atlas for a while the device drops the
// decoded page, and it is decoded from its file again at its next draw.
//
// Single sprites (also SpriteCollection), for any path without an atlas index: the picture
// "<path>.png" as a collection named after the path's last part holding one sprite of that
// name, the whole picture, centred, one texel to one unit. A picture that cannot be read
// answers none with an error naming the path.
void RegisterAtlasAssets(Resources& resources, ImageDecoder decoder);

// Sprite-animation libraries (SpriteAnimationLibrary) by path: the JSON file "<path>.json"
// under the asset root; a missing file answers none, one that cannot be read none with an
// error naming the path.
void RegisterSpriteAnimationAssets(Resources& resources);
// Makes the glyph source of a font resource path ("Fonts/MyriadPro"); null for a path that
// names no font.
using GlyphSourceFactory = std::function<std::unique_ptr<GlyphSource>(const std::string& path)>;

// Dynamic fonts (DynamicFont) by path, from the faces the factory makes.
void RegisterFontAssets(Resources& resources, GlyphSourceFactory factory);

}  // namespace platform

#pragma once

#include <string>

namespace platform {

// The sprite kit's asset platform: an edition's own atlas variants. With a platform set, the
// atlas "Atlases/X/X" reads its variant index "Atlases/X/X.<platform>.json" where the assets
// have one, else its common index "X.json". Atlases loaded before the platform is set keep
// what they read.
class SpriteAssetPlatform {
public:
    // Empty: the common indexes only.
    static void Set(std::string name);
    static const std::string& Current();
    // The variant index to try first for the atlas `path`; empty without a platform.
    static std::string VariantIndex(const std::string& path);
};

}  // namespace platform

/*
 * Keeps one name for the whole process and builds index paths from it: "Atlases/X/X" under "hd"
 * gives "Atlases/X/X.hd.json".
 */
#include "platform/sprites/SpriteAssetPlatform.hpp"

#include <utility>

namespace platform {
namespace {

// Made on first use, so it exists whenever Set runs.
std::string& Name() {
    static std::string name;
    return name;
}

}  // namespace

void SpriteAssetPlatform::Set(std::string name) {
    Name() = std::move(name);
}

const std::string& SpriteAssetPlatform::Current() {
    return Name();
}

std::string SpriteAssetPlatform::VariantIndex(const std::string& path) {
    return Name().empty() ? std::string() : path + "." + Name() + ".json";
}

}  // namespace platform

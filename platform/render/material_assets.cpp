/*
 * Makes materials from asset paths and gives them the starting property values for their name.
 * Registration hands the maker to Resources as the loader for Material, and a path it does not
 * recognise yields null.
 */
#include "platform/render/material_assets.hpp"

#include "platform/engine/Resources.hpp"
#include "platform/render/Material.hpp"

#include <string_view>

namespace platform {

namespace {

std::shared_ptr<Material> MakeMaterial(const std::string& path) {
    constexpr std::string_view prefix = "Materials/";
    if (!path.starts_with(prefix)) {
        return nullptr;
    }
    const std::string name = path.substr(prefix.size());
    auto material = std::make_shared<Material>(path);
    // The material is constructed with the full path but named by the rest: "Materials/MapDots"
    // becomes "MapDots".
    material->SetName(name);
    if (name == "RadialGradient") {
        material->SetColor("_color1", Color::White());
        material->SetColor("_color2", {0.5f, 0.5f, 0.5f, 1.0f});
        material->SetFloat("_spread", 0.0f);
        material->SetFloat("_opacity", 1.0f);
    } else if (name == "MapRocketCurve") {
        material->SetFloat("_colorFactor", 1.0f);
        material->SetFloat("_shift", 0.0f);
        material->SetFloat("_spread", 1.0f);
        material->SetFloat("_opacity", 1.0f);
    } else if (name == "MapRegionView") {
        material->SetColor("_edgeColor", {0.5f, 0.5f, 0.5f, 1.0f});
        material->SetFloat("_opacity", 1.0f);
    } else if (name == "MapDots") {
        material->SetColor("_color", Color::White());
        material->SetFloat("_opacity", 1.0f);
        // Dots 0.1 wide in cells of 0.2 give five centres along each axis, so 25 dots. DrawMapDots
        // falls back to 0 for a size that is not set, and a zero cell size draws nothing.
        material->SetFloat("_dotSizeX", 0.1f);
        material->SetFloat("_dotSizeY", 0.1f);
        material->SetFloat("_spaceSizeX", 0.2f);
        material->SetFloat("_spaceSizeY", 0.2f);
    } else if (name != "PolygonMesh" && name != "Hole" && name != "Camouflage") {
        // The three names tested above are accepted without defaults; another name ends here.
        return nullptr;
    }
    return material;
}

}  // namespace

void RegisterMaterialAssets(Resources& resources) {
    resources.RegisterLoader<Material>(MakeMaterial);
}

}  // namespace platform

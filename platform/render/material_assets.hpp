#pragma once

namespace platform {

class Resources;

// Registers the named material assets with the resource registry: "Materials/X" for each
// material program of that name (material_programs.hpp) answers a material on that shader,
// named X, with the defaults its program expects ("_opacity" 1, "_spread" 0 for the
// gradient and 1 for the ribbon, grey edges for regions). Callers copy it before setting
// values, as the answer is shared.
void RegisterMaterialAssets(Resources& resources);

}  // namespace platform

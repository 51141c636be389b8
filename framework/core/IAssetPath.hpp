#pragma once

#include <string>

namespace Ostra {

// Names the scene asset an AssetSingleton comes from.
class IAssetPath {
public:
    virtual ~IAssetPath() = default;
    // The resource path; empty for none.
    virtual std::string GetAssetPath() const = 0;
};

}  // namespace Ostra

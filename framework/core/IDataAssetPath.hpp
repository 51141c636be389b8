#pragma once

#include <string>

namespace Ostra {

// Names the data asset a DataAssetSingleton loads: "<folder>/<name>".
class IDataAssetPath {
public:
    virtual ~IDataAssetPath() = default;
    virtual std::string GetFolder() const = 0;
    virtual std::string GetObjectName() const = 0;
};

}  // namespace Ostra

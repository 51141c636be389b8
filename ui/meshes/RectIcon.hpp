#pragma once

#include "ui/meshes/RectMesh.hpp"

#include <string>

namespace Alpha {

class KSprite;

// A plain rectangle with an atlas sprite "Icon" centred 0.1 units in front of it.
class RectIcon : public RectMesh {
public:
    void Build(platform::Vector3 size, platform::Color color, const std::string& collection,
               const std::string& iconName);
    using RectMesh::Build;

    int Layer() const;
    void SetLayer(int layer);
    void SetSortingOrder(int order) override;

    KSprite* Icon() const { return _icon; }

private:
    KSprite* _icon = nullptr;
};

}  // namespace Alpha

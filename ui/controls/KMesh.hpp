#pragma once

#include "ui/controls/KGUI.hpp"

namespace Alpha {

class RectMesh;

// A plain coloured rectangle as a control: backgrounds and shades that actions tint and
// move.
class KMesh : public KGUI {
public:
    void Load(platform::Vector2 size, platform::Color color);
    // Refused: the rectangle needs its size and colour.
    void Load() override;

    void SetSortingOrder(int order) override;
    platform::Vector2 Size() const override;
    void SetSize(platform::Vector2 size) override;
    platform::Color Color() const override;
    void SetColor(platform::Color color) override;

    RectMesh* Mesh() const { return _mesh; }

private:
    RectMesh* _mesh = nullptr;
};

}  // namespace Alpha

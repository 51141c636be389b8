#pragma once

#include "ui/Palette.hpp"
#include "ui/controls/KButton.hpp"

#include <optional>

namespace platform {
class PolygonCollider2D;
}  // namespace platform

namespace Alpha {

class PolygonMesh;
class TextLabelEx;

// A button drawn as a slanted quadrilateral: a flat polygon whose left edge moves down and
// right edge up by the skew, a label sheared by the same skew, and a polygon collider of
// the same four corners as its touch area. The main menu's campaign and scenario buttons.
class KSkewedSimpleButton : public KButton {
public:
    static constexpr float COLOR_SHIFT = 0.1f;

    // Read from and written to the label; setting it regenerates the quadrilateral.
    platform::Vector2 Skew() const;
    void SetSkew(platform::Vector2 skew);

    platform::Vector2 Size() const override { return _size; }
    // Also narrows the label to 0.9 of the width (label units).
    void SetSize(platform::Vector2 size) override;

    std::string Text() const override;
    void SetText(const std::string& text) override;
    TextLabelEx& LabelEx() const { return *_labelEx; }

    platform::Color NormalColor() const { return _normalColor; }
    // Forgets a pressed colour, explicit or derived.
    void SetNormalColor(platform::Color color);
    // The explicit one, else the normal colour lightened by COLOR_SHIFT (unclamped).
    platform::Color PressedColor();
    void SetPressedColor(platform::Color color) { _pressedColor = color; }

    // Pressed shows the pressed colour; Disabled looks like Normal.
    void SetState(const States& state) override;
    platform::Color Color() const override;
    // The label keeps its red, green and blue and takes the alpha.
    void SetColor(platform::Color color) override;
    void SetLayer(int layer) override;
    void Load() override;

    PolygonMesh& Mesh() const { return *_mesh; }
    platform::PolygonCollider2D& PolygonCollider() const { return *_polygonCollider; }

protected:
    void Awake() override;

private:
    void Regenerate();
    void EnsureLoaded() const;

    PolygonMesh* _mesh = nullptr;
    platform::PolygonCollider2D* _polygonCollider = nullptr;
    TextLabelEx* _labelEx = nullptr;
    platform::Vector2 _size;
    platform::Color _normalColor = Palette::Red;
    std::optional<platform::Color> _pressedColor;
};

}  // namespace Alpha

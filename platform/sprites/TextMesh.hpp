#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/sprites/MeshComponent.hpp"
#include "platform/sprites/SpriteAnchor.hpp"

#include <memory>
#include <string>

namespace platform {

class DynamicFont;

// The sprite kit's text: a UTF-8 string drawn in a dynamic font at a pixel size, one unit
// per pixel (the object's scale maps it to the world), through its own mesh
// (MeshComponent) with the font's material. Lines break at newlines and,
// with a wrap width, greedily at spaces (a word wider than the width breaks between
// characters). Alignment places each line within the block; the anchor places the block
// on the object's origin. Setters only mark the text for a rebuild, done in LateUpdate
// (before the frame is drawn) or at once by Commit(); the font's texture being rebuilt
// rebuilds it at once.
class TextMesh : public MeshComponent {
public:
    TextMesh() : MeshComponent("Text") {}

    enum class Alignment { Left, Center, Right };

    const std::shared_ptr<DynamicFont>& Font() const { return _font; }
    void SetFont(std::shared_ptr<DynamicFont> font);
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int pixels);
    platform::Color Color() const { return _color; }
    void SetColor(platform::Color color);
    Alignment TextAlignment() const { return _alignment; }
    void SetTextAlignment(Alignment alignment);
    SpriteAnchor Anchor() const { return _anchor; }
    void SetAnchor(SpriteAnchor anchor);
    // Scales the built text in the object's local space (a negative axis mirrors it),
    // apart from the object's own scale; (1, 1, 1) by default.
    Vector3 Scale() const { return _scale; }
    void SetScale(Vector3 scale);
    // Units; 0 (the default) or less: no wrapping.
    float WrapWidth() const { return _wrapWidth; }
    void SetWrapWidth(float width);
    // Width of the widest line and height of the block, as last built (Commit first for
    // the current text).
    Vector2 MeasuredSize() const { return _measured; }
    int LineCount() const { return _lineCount; }
    void Commit();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void MarkDirty() { _dirty = true; }

    std::shared_ptr<DynamicFont> _font;
    std::string _text;
    int _fontSize = 24;
    platform::Color _color = platform::Color::White();
    Alignment _alignment = Alignment::Left;
    SpriteAnchor _anchor = SpriteAnchor::UpperLeft;
    float _wrapWidth = 0.0f;
    Vector3 _scale{1.0f, 1.0f, 1.0f};
    bool _dirty = true;
    Vector2 _measured;
    int _lineCount = 0;
    Signal<DynamicFont&>::Token _rebuiltToken = 0;
};

}  // namespace platform

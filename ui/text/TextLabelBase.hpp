#pragma once

#include "game/root/SceneComponent.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "ui/text/TextLabelInfo.hpp"
#include "ui/text/TextWrapper.hpp"
#include "ui/text/label_types.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DynamicFont;
class Material;
class Mesh;
class Texture;
struct CharacterInfo;
}  // namespace platform

namespace Alpha {

class LabelMaterialCache;

// What every text label shares: its settings, the lazy update cycle, the wrapping and the
// mesh of glyph quads. The families (TextLabel, CustomLabels::TextLabel) differ in their
// material rules, a few defaults and what the mesh carries besides.
//
// Units are the font's pixels at the label's font size; the object's scale maps them to
// the world. Setters only record what must be redone (the dirty flags); the work runs once
// in the next per-frame update, or at once when the font reports that its glyph texture
// was rebuilt (a notice raised while some label is rebuilding only marks the labels for
// their next update, so that every frame ends). The object gets a MeshFilter and a
// MeshRenderer when it has none; the mesh is the label's own and is destroyed with it.
//
// Texts are UTF-8; wrapping, character counts and quad slots count code points.
class TextLabelBase : public SceneComponent {
public:
    const std::string& Text() const { return _text; }
    void SetText(const std::string& text);
    const std::shared_ptr<platform::DynamicFont>& Font() const { return _font; }
    void SetFont(std::shared_ptr<platform::DynamicFont> font);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    HorizontalAlignment Horizontal() const { return _horizontal; }
    void SetHorizontal(HorizontalAlignment alignment);
    VerticalAlignment Vertical() const { return _vertical; }
    void SetVertical(VerticalAlignment alignment);
    // Extra advance after every character, and extra distance between lines, in pixels.
    int SpacingX() const { return _spacingX; }
    void SetSpacingX(int spacing);
    int SpacingY() const { return _spacingY; }
    void SetSpacingY(int spacing);
    // The wrap width and the height limit in pixels; 0: none. A negative value makes the
    // label draw nothing (the layout-bound family stores it as 0).
    int MaxWidth() const { return _maxWidth; }
    void SetMaxWidth(int width);
    int MaxHeight() const { return _maxHeight; }
    void SetMaxHeight(int height);
    bool BreakDigits() const { return _breakDigits; }
    void SetBreakDigits(bool breakDigits);
    TextEffect Effect() const { return _effect; }
    void SetEffect(TextEffect effect);
    // Outline and shadow settings are kept whatever the effect; they ask for a rebuild only
    // while their layer is drawn.
    float OutlineSize() const { return _outlineSize; }
    void SetOutlineSize(float size);
    platform::Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(platform::Color color);
    platform::Vector2 ShadowOffset() const { return _shadowOffset; }
    void SetShadowOffset(platform::Vector2 offset);
    platform::Color ShadowColor() const { return _shadowColor; }
    void SetShadowColor(platform::Color color);
    // Red, green and blue go into the mesh; the alpha into the material.
    platform::Color Color() const { return _color; }
    void SetColor(platform::Color color);
    platform::Color solidColor() const { return {_color.r, _color.g, _color.b, 1.0f}; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    bool Dirty() const { return _dirty != DirtyFlags::None; }
    void SetDirty(DirtyFlags flags) { _dirty = _dirty | flags; }
    // The text block's size in pixels as the last mesh build measured it: the widest line,
    // and the first line's ascent down to the last line's baseline. Only while that is
    // (0, 0) (never built, or nothing to draw) does it measure the current text at once.
    platform::Vector2 Size();
    // The object's renderer, looked up again when the cached one has gone.
    platform::MeshRenderer* renderer();

    // Brings the label up to date now: asks the font for the text's characters (when
    // `requestCharacters`), then updates the material and rebuilds the mesh as flagged.
    // Without a font (or with a font of own size 0) it does nothing and keeps its flags.
    void UpdateView(bool requestCharacters);
    // The wrapped lines; none without a font, with a negative wrap width or height limit,
    // or with an empty text.
    std::optional<TextLabelInfo> GetWrappedText();

    // The label's own mesh; null before its first build.
    const std::shared_ptr<platform::Mesh>& OwnMesh() const { return _mesh; }

protected:
    struct Rules {
        platform::Color color;
        // Negative wrap widths and height limits are stored as 0.
        bool negativeLimitsAsZero = false;
        // Uvs widened by half a texel around each glyph, matching the quads' half-pixel
        // growth; else the glyph's corners as they are.
        bool halfTexelUvs = true;
        // Normals for effect shaders: from each quad's centre to its corners, with the
        // character's column in z.
        bool normals = false;
    };

    explicit TextLabelBase(const Rules& rules);
    ~TextLabelBase() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Chooses the renderer's material for the font and the colour's alpha.
    virtual void UpdateMaterial() = 0;
    // Whether `material` is one of the family's shared materials, which labels never
    // destroy.
    virtual bool ContainMaterial(const platform::Material* material) const = 0;
    // Called for every character of a build, spaces included, before its quads: `index`
    // counts the characters of the wrapped lines end to end, `position` is the pen on the
    // baseline without the line's alignment offset, which `lineOffset` gives.
    virtual void OnNextCharacter(const platform::CharacterInfo& glyph, int index, platform::Vector2 position,
                                 float lineOffset);
    // The main layer's colour of the character at `index`.
    virtual platform::Color ModifyColor(int index, platform::Color color);
    // After the mesh has been given its arrays.
    virtual void OnMeshBuilt() {}

    // The common material rule: at full opacity (an alpha of 1 or more) the renderer gets
    // the cache's shared material of the font, below it a private copy of its own; a
    // private material no longer wanted, or one that samples another font's texture (the
    // font changed), is replaced and destroyed. Answers the renderer's material.
    std::shared_ptr<platform::Material> SelectMaterial(LabelMaterialCache& cache);
    // The colour's alpha as a material draws it.
    float DrawnAlpha() const;
    // Clears the renderer's material when it is `material`, then destroys it.
    void DestroyMaterial(const std::shared_ptr<platform::Material>& material);
    // The font can draw: it exists and its own size is not 0 (its metrics divide by it).
    bool HasFont() const;
    // The glyph texture that a material must sample to draw this label's font.
    std::shared_ptr<platform::Texture> FontTexture() const;
    int LineStep() const;
    float AscentHeight() const;
    // The wrap into the label's own buffers; null when GetWrappedText gives none.
    const TextLabelInfo* Wrap();

    DirtyFlags _dirty = DirtyFlags::All;
    std::shared_ptr<platform::DynamicFont> _font;
    std::string _text;
    int _fontSize = 24;
    HorizontalAlignment _horizontal = HorizontalAlignment::Center;
    VerticalAlignment _vertical = VerticalAlignment::Center;
    int _spacingX = 0;
    int _spacingY = 0;
    int _maxWidth = 0;
    int _maxHeight = 0;
    bool _breakDigits = true;
    TextEffect _effect = TextEffect::None;
    float _outlineSize = 0.0f;
    platform::Color _outlineColor{1.0f, 0.0f, 0.0f, 1.0f};
    platform::Vector2 _shadowOffset{3.0f, -3.0f};
    platform::Color _shadowColor{0.0f, 0.0f, 0.0f, 0.3f};
    platform::Color _color;
    int _sortingOrder = 0;
    platform::Vector2 _size;
    platform::WeakHandle<platform::MeshRenderer> _renderer;
    std::shared_ptr<platform::Mesh> _mesh;

private:
    void RebuildMesh();
    // The mesh's arrays from the wrapped text.
    void BuildMesh();
    void OnFontTextureRebuilt(platform::DynamicFont& changedFont);
    platform::Vector2 Measure(const TextLabelInfo& info) const;
    bool DrawsOutline() const;
    bool DrawsShadow() const;

    Rules _rules;
    platform::Signal<platform::DynamicFont&>::Token _rebuiltToken = 0;
    // Kept between builds: the text as code points, their widths and the wrapped lines.
    std::u32string _codePoints;
    std::vector<float> _widths;
    TextWrapper _wrapper;
    TextLabelInfo _wrapped;
};

}  // namespace Alpha

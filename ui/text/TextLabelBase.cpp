/*
 * Turns a label's text and settings into one mesh of glyph quads. Setters store a value and mark
 * the mesh or the material as dirty; UpdateView, run at each update and after a rebuild of the
 * font's texture, applies the marks. A mesh rebuild picks the material, wraps the text, then
 * writes every glyph once per layer. Glyphs must be requested from the font before their metrics
 * are read, and the font must pass HasFont before any line measure is taken.
 */
#include "ui/text/TextLabelBase.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/io/utf8.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "ui/text/LabelMaterialCache.hpp"
#include "ui/text/LabelQuads.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

namespace Alpha {

using platform::Vector2;
using platform::Vector3;

namespace {

// Stores `value` and adds `flags` when it differs from `field`.
template <class T>
void Assign(T& field, T value, DirtyFlags& dirty, DirtyFlags flags) {
    // An equal value changes nothing, so setting the same value repeatedly causes no rebuild.
    if (!(field == value)) {
        field = std::move(value);
        dirty = dirty | flags;
    }
}

// Labels rebuilding at this moment, over all labels. A font notice that arrives while one
// is (its wrap asked the font for characters, and that rebuilt the texture) only marks the
// labels for their next update: otherwise two labels whose glyphs cannot share a full
// texture would evict each other's glyphs without end inside one frame.
int g_rebuilding = 0;

// Counts for the length of a scope. The destructor lowers the count even when the build throws;
// otherwise later font notices would stay deferred for all labels.
struct RebuildGuard {
    RebuildGuard() { ++g_rebuilding; }
    ~RebuildGuard() { --g_rebuilding; }
    RebuildGuard(const RebuildGuard&) = delete;
    RebuildGuard& operator=(const RebuildGuard&) = delete;
};

// One copy of the whole text, drawn with its own shift and colour.
struct Layer {
    Vector3 offset;
    platform::Color color;
};

}  // namespace

TextLabelBase::TextLabelBase(const Rules& rules) : _color(rules.color), _rules(rules) {}

TextLabelBase::~TextLabelBase() = default;

void TextLabelBase::Awake() {
    platform::SceneObject& object = Object();
    if (object.GetComponent<platform::MeshFilter>() == nullptr) {
        object.AddComponent<platform::MeshFilter>();
    }
    if (object.GetComponent<platform::MeshRenderer>() == nullptr) {
        object.AddComponent<platform::MeshRenderer>();
    }
    // The callback holds this label's address, so OnDestroy has to remove it by the token.
    _rebuiltToken = platform::DynamicFont::TextureRebuilt().Add(
        [this](platform::DynamicFont& font) { OnFontTextureRebuilt(font); });
}

void TextLabelBase::Update() {
    UpdateView(true);
}

// Releases what belongs to this label alone: its subscription, its mesh and a private material. A
// shared material stays, as other labels may be drawing with it.
void TextLabelBase::OnDestroy() {
    platform::DynamicFont::TextureRebuilt().Remove(_rebuiltToken);
    if (_mesh) {
        _mesh->Destroy();
    }
    if (platform::MeshRenderer* r = renderer()) {
        const std::shared_ptr<platform::Material> material = r->SharedMaterial();
        if (material && !ContainMaterial(material.get())) {
            DestroyMaterial(material);
        }
    }
}

void TextLabelBase::SetText(const std::string& text) {
    Assign(_text, text, _dirty, DirtyFlags::Mesh);
}

// A new font means other glyph metrics and another texture, so both the mesh and the material are
// marked.
void TextLabelBase::SetFont(std::shared_ptr<platform::DynamicFont> font) {
    Assign(_font, std::move(font), _dirty, DirtyFlags::Mesh | DirtyFlags::Material);
}

void TextLabelBase::SetFontSize(int size) {
    Assign(_fontSize, size, _dirty, DirtyFlags::Mesh);
}

void TextLabelBase::SetHorizontal(HorizontalAlignment alignment) {
    Assign(_horizontal, alignment, _dirty, DirtyFlags::Mesh);
}

void TextLabelBase::SetVertical(VerticalAlignment alignment) {
    Assign(_vertical, alignment, _dirty, DirtyFlags::Mesh);
}

void TextLabelBase::SetSpacingX(int spacing) {
    Assign(_spacingX, spacing, _dirty, DirtyFlags::Mesh);
}

void TextLabelBase::SetSpacingY(int spacing) {
    Assign(_spacingY, spacing, _dirty, DirtyFlags::Mesh);
}

// With negativeLimitsAsZero a width of -5 is stored as 0. Without it the negative value stays, and
// Wrap then yields no text at all.
void TextLabelBase::SetMaxWidth(int width) {
    Assign(_maxWidth, _rules.negativeLimitsAsZero && width < 0 ? 0 : width, _dirty, DirtyFlags::Mesh);
}

void TextLabelBase::SetMaxHeight(int height) {
    Assign(_maxHeight, _rules.negativeLimitsAsZero && height < 0 ? 0 : height, _dirty, DirtyFlags::Mesh);
}

void TextLabelBase::SetBreakDigits(bool breakDigits) {
    Assign(_breakDigits, breakDigits, _dirty, DirtyFlags::Mesh);
}

void TextLabelBase::SetEffect(TextEffect effect) {
    Assign(_effect, effect, _dirty, DirtyFlags::Mesh);
}

bool TextLabelBase::DrawsOutline() const {
    return _effect == TextEffect::Outline || _effect == TextEffect::OutlineAndShadow;
}

bool TextLabelBase::DrawsShadow() const {
    return _effect == TextEffect::Shadow || _effect == TextEffect::OutlineAndShadow;
}

// While no outline is drawn the size is stored without a rebuild; SetEffect marks the mesh when
// the outline is switched on, and the stored size is used then. The outline colour and the shadow
// settings work the same way.
void TextLabelBase::SetOutlineSize(float size) {
    Assign(_outlineSize, size, _dirty, DrawsOutline() ? DirtyFlags::Mesh : DirtyFlags::None);
}

void TextLabelBase::SetOutlineColor(platform::Color color) {
    // Colours and offsets compare with the engine's tolerance.
    Assign(_outlineColor, color, _dirty, DrawsOutline() ? DirtyFlags::Mesh : DirtyFlags::None);
}

void TextLabelBase::SetShadowOffset(Vector2 offset) {
    // Colours and offsets compare with the engine's tolerance.
    Assign(_shadowOffset, offset, _dirty, DrawsShadow() ? DirtyFlags::Mesh : DirtyFlags::None);
}

void TextLabelBase::SetShadowColor(platform::Color color) {
    // Colours and offsets compare with the engine's tolerance.
    Assign(_shadowColor, color, _dirty, DrawsShadow() ? DirtyFlags::Mesh : DirtyFlags::None);
}

// Red, green and blue sit in the vertices and need a new mesh. An alpha change marks the material
// alone, so a fade doesn't rebuild the glyphs.
void TextLabelBase::SetColor(platform::Color color) {
    if (color.a != _color.a) {
        SetDirty(DirtyFlags::Material);
    }
    if (color.r != _color.r || color.g != _color.g || color.b != _color.b) {
        SetDirty(DirtyFlags::Mesh);
    }
    _color = color;
}

// Goes straight to the renderer, without a dirty mark.
void TextLabelBase::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (platform::MeshRenderer* r = renderer()) {
        r->SetSortingOrder(order);
    }
}

// Looked up on first use and again whenever the weak handle is empty; the result can be null.
platform::MeshRenderer* TextLabelBase::renderer() {
    if (!_renderer) {
        _renderer = Object().GetComponent<platform::MeshRenderer>();
    }
    return _renderer.Get();
}

// A font size of 0 is refused because LineStep and AscentHeight divide by it.
bool TextLabelBase::HasFont() const {
    return _font != nullptr && _font->FontSize() != 0;
}

std::shared_ptr<platform::Texture> TextLabelBase::FontTexture() const {
    return _font ? _font->Material()->MainTex() : nullptr;
}

// Distance from one baseline to the next, in whole units. A line height of 40 in a font of size
// 20, drawn at size 10 with a spacing of 3, gives 23. Requires HasFont.
int TextLabelBase::LineStep() const {
    return _spacingY + _font->LineHeight() / _font->FontSize() * _fontSize;
}

float TextLabelBase::AscentHeight() const {
    return static_cast<float>(_font->Ascent()) / static_cast<float>(_font->FontSize()) *
           static_cast<float>(_fontSize);
}

// The longest line by the height from the last baseline to the first line's ascent: 3 lines with a
// step of 30 and an ascent of 24 are 84 high.
Vector2 TextLabelBase::Measure(const TextLabelInfo& info) const {
    const int lines = static_cast<int>(info.Count());
    return {info.MaxLength(), AscentHeight() + static_cast<float>(LineStep() * (lines - 1))};
}

// A size of zero stands for not measured yet and is worked out by wrapping, without building the
// mesh. Otherwise the last measured size is returned, so a changed setting shows here after the
// next rebuild.
Vector2 TextLabelBase::Size() {
    if (_size.x == 0.0f && _size.y == 0.0f) {
        if (const TextLabelInfo* info = Wrap()) {
            _size = Measure(*info);
        }
    }
    return _size;
}

void TextLabelBase::UpdateView(bool requestCharacters) {
    // Returning before the marks are cleared keeps them for the time when a font is set.
    if (!HasFont()) {
        return;
    }
    // Asked for even when nothing is dirty, since labels compete for room in the font's texture. A
    // font notice passes false; Wrap still makes its own request, but under the rebuild guard.
    if (requestCharacters) {
        _font->RequestCharactersInTexture(_text, _fontSize);
    }
    if (HasFlag(_dirty, DirtyFlags::Material)) {
        UpdateMaterial();
    }
    if (HasFlag(_dirty, DirtyFlags::Mesh)) {
        RebuildMesh();
    }
    // This also drops a mark that this label received during its own rebuild. Its glyphs are read
    // after Wrap's request, so the mesh already follows the texture as that request left it.
    _dirty = DirtyFlags::None;
}

// The event covers all fonts, so notices for others are ignored. For its own font the label must
// rebuild, because the uvs in its mesh belong to the former texture layout.
void TextLabelBase::OnFontTextureRebuilt(platform::DynamicFont& changedFont) {
    if (&changedFont != _font.get()) {
        return;
    }
    SetDirty(DirtyFlags::Mesh);
    if (g_rebuilding == 0) {
        UpdateView(false);
    }
}

// Returns a copy, because the result of Wrap is overwritten by the next call.
std::optional<TextLabelInfo> TextLabelBase::GetWrappedText() {
    const TextLabelInfo* info = Wrap();
    return info != nullptr ? std::optional<TextLabelInfo>(*info) : std::nullopt;
}

// Measures each character and lets the wrapper break the text into lines. The pointer leads to a
// member reused by every call; null means no usable font, a negative limit or an empty text.
const TextLabelInfo* TextLabelBase::Wrap() {
    if (!HasFont() || _maxWidth < 0 || _maxHeight < 0 || _text.empty()) {
        return nullptr;
    }
    // Must precede the loop below, which reads each glyph's advance from the font.
    _font->RequestCharactersInTexture(_text, _fontSize);
    _codePoints.clear();
    _widths.clear();
    for (std::string_view rest = _text; !rest.empty();) {
        const platform::Utf8Step step = platform::DecodeUtf8Step(rest);
        rest.remove_prefix(step.Length);
        _codePoints.push_back(step.CodePoint);
        platform::CharacterInfo glyph;
        const bool known = step.CodePoint != U'\n' && _font->GetCharacterInfo(step.CodePoint, glyph, _fontSize);
        // Keeps one width per code point. An advance of 12 with a spacing of 2 counts 14; a line
        // break or a character the font doesn't know counts 0.
        _widths.push_back(known ? static_cast<float>(glyph.advance + _spacingX) : 0.0f);
    }
    WrapRules rules;
    rules.maxWidth = _maxWidth;
    rules.breakDigits = _breakDigits;
    // Only whole lines fit: a height of 100 with a step of 30 allows 3. A height of 0 sets no
    // limit.
    const int step = LineStep();
    // A step of 0 or less stacks lines on one another: no height holds fewer of them.
    rules.lineLimit = _maxHeight > 0 && step > 0 ? _maxHeight / step : INT_MAX;
    _wrapper.Wrap(_codePoints, _widths, rules, _wrapped);
    return &_wrapped;
}

// Detaches the material from the renderer first, so the renderer isn't left holding a destroyed
// one.
void TextLabelBase::DestroyMaterial(const std::shared_ptr<platform::Material>& material) {
    if (!material) {
        return;
    }
    if (platform::MeshRenderer* r = renderer(); r != nullptr && r->SharedMaterial() == material) {
        r->SetSharedMaterial(nullptr);
    }
    material->Destroy();
}

// Does nothing by default; a derived label can override it to follow each character's place.
void TextLabelBase::OnNextCharacter(const platform::CharacterInfo&, int, Vector2, float) {}

float TextLabelBase::DrawnAlpha() const {
    return std::clamp(_color.a, 0.0f, 1.0f);
}

// Returns the material the renderer should draw with: a shared one at full alpha, a private one
// below it, in both cases over the current font's texture. Going from alpha 0.5 to 0.3 keeps the
// private copy; going on to 1 destroys it and takes the shared one. Null without a renderer.
std::shared_ptr<platform::Material> TextLabelBase::SelectMaterial(LabelMaterialCache& cache) {
    platform::MeshRenderer* r = renderer();
    if (r == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<platform::Material> current = r->SharedMaterial();
    const bool shared = ContainMaterial(current.get());
    const bool ofFont = current && current->MainTex() == FontTexture();
    const bool full = _color.a >= 1.0f;
    const bool keep = full ? shared && ofFont : current && !shared && ofFont;
    if (keep) {
        return current;
    }
    // A private material has no other owner to clean it up, while a shared one is merely let go.
    if (current && !shared) {
        DestroyMaterial(current);
    }
    // The cache is searched at full alpha only; a faded label must not receive a shared material,
    // or its alpha would show on other labels.
    std::shared_ptr<platform::Material> next = full ? cache.Find(_font.get()) : nullptr;
    if (!next) {
        next = cache.Create(_font.get(), full);
    }
    r->SetSharedMaterial(next);
    return next;
}

platform::Color TextLabelBase::ModifyColor(int, platform::Color color) {
    return color;
}

// The inner scope ends the guard before OnMeshBuilt runs, so a font notice raised from there is
// handled at once.
void TextLabelBase::RebuildMesh() {
    {
        const RebuildGuard guard;
        BuildMesh();
    }
    OnMeshBuilt();
}

// Rebuilds the whole geometry into the same mesh object, which is created and given to the mesh
// holder on the first call.
void TextLabelBase::BuildMesh() {
    if (!_mesh) {
        _mesh = std::make_shared<platform::Mesh>();
        _mesh->MarkDynamic();
        _mesh->SetDontSave(true);
        if (auto* filter = Object().GetComponent<platform::MeshFilter>()) {
            filter->SetSharedMesh(_mesh);
        }
    }
    // Comes before the quads because the half-texel sizes are read from the chosen material's
    // texture.
    UpdateMaterial();

    LabelQuads quads;
    const TextLabelInfo* info = Wrap();
    // With nothing to draw the quads stay empty, and MoveInto below then clears the former text
    // from the mesh.
    if (info == nullptr) {
        _size = {};
    } else {
        // Layers in index order: the shadow, the eight outline copies, the text. The shadow
        // lies 2 units and the outline 1 unit behind the text.
        const float o = _outlineSize;
        const platform::Color text = solidColor();
        std::array<Layer, 10> layers{};
        std::size_t layerCount = 0;
        if (DrawsShadow()) {
            layers[layerCount++] = {{_shadowOffset.x, _shadowOffset.y, 2.0f}, _shadowColor};
        }
        if (DrawsOutline()) {
            for (const Vector2 d : {Vector2{o, 0.0f}, Vector2{0.0f, o}, Vector2{-o, 0.0f}, Vector2{0.0f, -o},
                                   Vector2{o, o}, Vector2{o, -o}, Vector2{-o, o}, Vector2{-o, -o}}) {
                layers[layerCount++] = {{d.x, d.y, 1.0f}, _outlineColor};
            }
        }
        // The text's index depends on the effect: 0 with none, 1 after a shadow, 8 after an
        // outline, 9 after both.
        const std::size_t mainLayer = layerCount++;
        layers[mainLayer] = {{}, text};

        const std::size_t n = static_cast<std::size_t>(info->TotalCount());
        // Every layer gets a block of n slots. Ten characters with outline and shadow take 100
        // quads, or 400 vertices.
        quads.Reset(layerCount * n, _rules.normals);
        LabelQuads::UvRule uvRule;
        uvRule.widen = _rules.halfTexelUvs;
        if (platform::MeshRenderer* r = renderer()) {
            const std::shared_ptr<platform::Material> material = r->SharedMaterial();
            const std::shared_ptr<platform::Texture> texture = material ? material->MainTex() : nullptr;
            // A texture 256 wide gives hu = 0.5 / 256, about 0.002. Without a usable texture both
            // halves stay 0 and the uvs aren't widened.
            if (texture && texture->Width() > 0 && texture->Height() > 0) {
                uvRule.hu = 0.5f / static_cast<float>(texture->Width());
                uvRule.hv = 0.5f / static_cast<float>(texture->Height());
            }
        }

        const int step = LineStep();
        const float ascent = AscentHeight();
        const int lines = static_cast<int>(info->Count());
        Vector3 pen;
        // Sets the first baseline. With 3 lines, a step of 30 and an ascent of 24, Center starts
        // at 18, so the text reaches from 42 down to -42; Top starts at 60 and puts the last
        // baseline on the origin; Bottom starts at -24 and hangs the text below the origin.
        switch (_vertical) {
        case VerticalAlignment::Center:
            pen.y = static_cast<float>(step * (lines - 1)) * 0.5f - ascent * 0.5f;
            break;
        case VerticalAlignment::Top:
            pen.y = static_cast<float>(step * (lines - 1));
            break;
        case VerticalAlignment::Bottom:
            pen.y = -ascent;
            break;
        }
        // glyphSlot counts drawn glyphs and skips spaces, index counts every character over all
        // lines, and column starts again on each line.
        std::size_t glyphSlot = 0;
        int index = 0;
        for (std::size_t line = 0; line < info->Count(); ++line) {
            const float width = info->Length(line);
            const float lineOffset = _horizontal == HorizontalAlignment::Center  ? -width * 0.5f
                                     : _horizontal == HorizontalAlignment::Right ? -width
                                                                                 : 0.0f;
            pen.x = 0.0f;
            int column = 0;
            for (const char32_t c : info->String(line)) {
                platform::CharacterInfo glyph;
                _font->GetCharacterInfo(c, glyph, _fontSize);
                // Called for spaces too, before the pen moves on.
                OnNextCharacter(glyph, index, {pen.x, pen.y}, lineOffset);
                if (c != U' ') {
                    for (std::size_t k = 0; k < layerCount; ++k) {
                        // ModifyColor can recolour single characters of the text layer; the shadow
                        // and outline copies keep their own colour.
                        const platform::Color color = k == mainLayer ? ModifyColor(index, text) : layers[k].color;
                        quads.Write(k * n + glyphSlot, glyph, pen + layers[k].offset, lineOffset, color, uvRule,
                                    column);
                    }
                    ++glyphSlot;
                }
                // Spaces advance the pen as well, although they take no slot.
                pen.x += static_cast<float>(glyph.advance + _spacingX);
                ++index;
                ++column;
            }
            pen = {0.0f, pen.y - static_cast<float>(step), 0.0f};
        }
        _size = Measure(*info);
    }
    quads.MoveInto(*_mesh);
}

}  // namespace Alpha

/*
 * Lays a UTF-8 string out into lines of glyph quads in the component's own mesh. Setters store a
 * value and raise the dirty flag; Commit, reached from LateUpdate, the font's rebuild notice or a
 * direct call, does the whole job: it asks the font for the characters, splits the text at
 * newlines, has Wrap cut each paragraph into lines, then places the glyphs. Widths are summed from
 * the same advances that move the pen, so wrapping, alignment and drawing agree.
 */
#include "platform/sprites/TextMesh.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/io/utf8.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/sprites/DynamicFont.hpp"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct Line {
    std::u32string text;
    float width = 0.0f;
};

// A character the font has no information for counts as zero wide, matching Commit, which skips it
// without moving the pen.
float Advance(const DynamicFont& font, char32_t c, int size) {
    CharacterInfo info;
    return font.GetCharacterInfo(c, info, size) ? static_cast<float>(info.advance) : 0.0f;
}

float Width(const DynamicFont& font, const std::u32string& text, int size) {
    float width = 0.0f;
    for (const char32_t c : text) {
        width += Advance(font, c, size);
    }
    return width;
}

// Greedy wrapping of one paragraph: words (split at spaces) join a line while it fits; a
// word wider than the whole width is cut between characters.
void Wrap(const DynamicFont& font, const std::u32string& paragraph, int size, float maxWidth,
          std::vector<Line>& lines) {
    if (maxWidth <= 0.0f) {
        lines.push_back({paragraph, Width(font, paragraph, size)});
        return;
    }
    Line line;
    std::size_t i = 0;
    // The bound is inclusive so that an empty paragraph still takes one pass with an empty word;
    // together with the final push it yields one empty line, which keeps blank lines in the text.
    while (i <= paragraph.size()) {
        std::size_t end = paragraph.find(U' ', i);
        if (end == std::u32string::npos) {
            end = paragraph.size();
        }
        std::u32string word = paragraph.substr(i, end - i);
        const float space = line.text.empty() ? 0.0f : Advance(font, U' ', size);
        float wordWidth = Width(font, word, size);
        // A line may fill the width exactly. With maxWidth 100, a line of 60, a space of 5 and a
        // word of 35 stay together, while a word of 36 starts a new line.
        if (!line.text.empty() && line.width + space + wordWidth > maxWidth) {
            lines.push_back(line);
            line = {};
        }
        // Each pass removes at least one character, so the loop ends; a single character wider
        // than the width is left to stand alone. Ten characters of 10 units at maxWidth 35 give
        // three heads of three characters, and the last character begins a line that following
        // words can join.
        while (wordWidth > maxWidth && word.size() > 1) {
            // Cut the longest head that fits (at least one character).
            std::size_t cut = 1;
            float headWidth = Advance(font, word[0], size);
            while (cut < word.size() && headWidth + Advance(font, word[cut], size) <= maxWidth) {
                headWidth += Advance(font, word[cut], size);
                ++cut;
            }
            if (!line.text.empty()) {
                lines.push_back(line);
            }
            lines.push_back({word.substr(0, cut), headWidth});
            line = {};
            word = word.substr(cut);
            wordWidth = Width(font, word, size);
        }
        if (!line.text.empty()) {
            line.text += U' ';
            line.width += Advance(font, U' ', size);
        }
        line.text += word;
        line.width += wordWidth;
        i = end + 1;
    }
    lines.push_back(line);
}

}  // namespace

void TextMesh::Awake() {
    MeshComponent::Awake();
    // The notice is shared by all fonts, so the handler acts only when the rebuilt font is this
    // text's own. Glyph positions in the texture may have changed, which makes the old uv
    // unusable; that is why it commits at once rather than waiting for LateUpdate.
    WeakHandle<TextMesh> self(this);
    _rebuiltToken = DynamicFont::TextureRebuilt().Add([self](DynamicFont& font) {
        if (TextMesh* text = self.Get(); text != nullptr && text->_font.get() == &font) {
            text->_dirty = true;
            text->Commit();
        }
    });
}

void TextMesh::OnDestroy() {
    DynamicFont::TextureRebuilt().Remove(_rebuiltToken);
    MeshComponent::OnDestroy();
}

void TextMesh::LateUpdate() {
    if (_dirty) {
        Commit();
    }
}

void TextMesh::SetFont(std::shared_ptr<DynamicFont> font) {
    _font = std::move(font);
    MarkDirty();
}

void TextMesh::SetText(std::string text) {
    // Setting the same text again costs no rebuild; the other setters mark the text dirty even for
    // an equal value.
    if (text != _text) {
        _text = std::move(text);
        MarkDirty();
    }
}

void TextMesh::SetFontSize(int pixels) {
    // Sizes below 1 are raised to 1.
    _fontSize = std::max(pixels, 1);
    MarkDirty();
}

void TextMesh::SetColor(platform::Color color) {
    _color = color;
    MarkDirty();
}

void TextMesh::SetTextAlignment(Alignment alignment) {
    _alignment = alignment;
    MarkDirty();
}

void TextMesh::SetAnchor(SpriteAnchor anchor) {
    _anchor = anchor;
    MarkDirty();
}

void TextMesh::SetWrapWidth(float width) {
    _wrapWidth = width;
    MarkDirty();
}

void TextMesh::SetScale(Vector3 scale) {
    _scale = scale;
    MarkDirty();
}

void TextMesh::Commit() {
    // Lowered before the work, so a Commit made earlier in the frame is not repeated by LateUpdate
    // unless a setter runs in between.
    _dirty = false;
    Mesh* mesh = OwnMesh();
    if (mesh == nullptr) {
        return;
    }
    mesh->Clear();
    // Reset ahead of the early return, so a text without font or characters measures zero and has
    // no lines.
    _measured = {};
    _lineCount = 0;
    if (!_font || _text.empty()) {
        mesh->RecalculateBounds();
        return;
    }
    // Requesting may rebuild the font's texture, whose notice commits again at once; the
    // glyphs read below are therefore always the current ones.
    _font->RequestCharactersInTexture(_text, _fontSize);
    const DynamicFont& font = *_font;
    std::vector<Line> lines;
    const std::u32string all = DecodeUtf8(_text);
    // Inclusive as in Wrap: a trailing newline opens one more, empty line, so "a\n" makes two
    // lines.
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) {
            end = all.size();
        }
        Wrap(font, all.substr(start, end - start), _fontSize, _wrapWidth, lines);
        start = end + 1;
    }
    // Line height and ascent come at the font's own size and are scaled to the text's: size 24
    // over a font size of 32 gives 0.75, so a line height of 40 becomes a step of 30. Glyph boxes
    // and advances are requested at _fontSize and need no scaling.
    const float scale = static_cast<float>(_fontSize) / static_cast<float>(std::max(font.FontSize(), 1));
    const float lineStep = static_cast<float>(font.LineHeight()) * scale;
    const float ascent = static_cast<float>(font.Ascent()) * scale;
    float blockWidth = 0.0f;
    for (const Line& line : lines) {
        blockWidth = std::max(blockWidth, line.width);
    }
    const float blockHeight = lineStep * static_cast<float>(lines.size());
    const Vector2 anchor = AnchorFraction(_anchor);
    // For an anchor fraction of (0.5, 0.5), a 200 x 60 block starts at left -100 and top 30, which
    // centres it on the origin.
    const float left = -anchor.x * blockWidth;
    const float top = (1.0f - anchor.y) * blockHeight;

    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // The room this line leaves in the block: a line of 140 in a block of 200 leaves 60, so it
        // is moved by 30 when centred and by 60 when right-aligned.
        const float slack = blockWidth - line.width;
        float pen = left + (_alignment == Alignment::Center  ? slack * 0.5f
                            : _alignment == Alignment::Right ? slack
                                                             : 0.0f);
        const float baseline = top - ascent - lineStep * static_cast<float>(i);
        for (const char32_t c : line.text) {
            CharacterInfo info;
            if (!font.GetCharacterInfo(c, info, _fontSize)) {
                continue;
            }
            // A glyph with an empty box, such as a space, gets no quad but still moves the pen.
            if (info.maxX > info.minX && info.maxY > info.minY) {
                // Taken before the corners are appended, so it is the index of this quad's first
                // vertex.
                const int base = static_cast<int>(vertices.size());
                const float x0 = pen + static_cast<float>(info.minX);
                const float x1 = pen + static_cast<float>(info.maxX);
                const float y0 = baseline + static_cast<float>(info.minY);
                const float y1 = baseline + static_cast<float>(info.maxY);
                vertices.insert(vertices.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
                uv.insert(uv.end(), {info.uvBottomLeft, info.uvTopLeft, info.uvTopRight, info.uvBottomRight});
                // Split along the top-left to bottom-right diagonal, as the sprite kit's quads.
                triangles.insert(triangles.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
            }
            pen += static_cast<float>(info.advance);
        }
    }
    // Applied after layout, so wrapping and MeasuredSize work in unscaled units.
    for (Vector3& vertex : vertices) {
        vertex = Vector3::Scale(vertex, _scale);
    }
    // Read before the vertices are moved away; the colours need one entry for each vertex.
    const std::size_t count = vertices.size();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetColors(std::vector<platform::Color>(count, _color));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    _measured = {blockWidth, blockHeight};
    _lineCount = static_cast<int>(lines.size());
    Show(font.Material());
}

}  // namespace platform

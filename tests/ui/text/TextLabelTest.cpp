/*
 * Builds labels from fonts with known glyph boxes, runs frames and compares the resulting mesh,
 * size and material with numbers worked out by hand. A setter marks the label dirty when it
 * changes something that is drawn, and the next frame rebuilds the mesh; a font's texture notice
 * rebuilds it without waiting for a frame. Opacity takes another path, through the material, and
 * leaves the mesh alone. Mesh versions and IsAlive() show what was rebuilt or destroyed, so the
 * tests keep their own pointers to meshes and materials from before a change.
 */
#include "platform/engine/destroy.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/Texture.hpp"
#include "tests/ui/text/TextLabelTestSupport.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

// One glyph for every character: 10 x 14 pixels from (0, -2) to (10, 12), advance 11; a
// space is blank with advance 5.
class BoxGlyph : public platform::GlyphSource {
public:
    platform::FaceMetrics Metrics(int size) override { return {size, size}; }
    // Ignores the requested size, so the expected quads are plain pixel numbers. The blank glyph
    // returns without an image but still has an advance, which moves the pen.
    std::optional<platform::GlyphBitmap> Render(char32_t c, int) override {
        platform::GlyphBitmap glyph;
        if (c == U' ') {
            glyph.advance = 5;
            return glyph;
        }
        glyph.image = platform::Image(10, 14, {255, 255, 255, 255});
        glyph.maxX = 10;
        glyph.minY = -2;
        glyph.maxY = 12;
        glyph.advance = 11;
        return glyph;
    }
};

std::shared_ptr<platform::Material> MaterialOf(TextLabel& label) {
    return label.renderer()->SharedMaterial();
}

// Layers are drawn from back to front: eight outline copies first, the text itself last.
TEST_F(LabelTest, OutlinedTextHasNineLayersWithTheSpaceSlotsLeftZero) {
    TextLabel& label = AddLabel("a b", font);
    label.SetEffect(TextEffect::Outline);
    label.SetOutlineSize(2.0f);
    label.SetOutlineColor({0.0f, 1.0f, 0.0f, 1.0f});
    Frames(1);
    const platform::Mesh& mesh = *label.OwnMesh();
    // 9 layers x 3 characters x 4 vertices = 108, and 9 x 3 x 6 indices = 162. The space is
    // counted too, though it draws nothing.
    ASSERT_EQ(mesh.VertexCount(), 108);
    ASSERT_EQ(mesh.Triangles().size(), 162u);
    EXPECT_EQ(mesh.Uv().size(), 108u);
    EXPECT_EQ(mesh.Colors().size(), 108u);
    for (int layer = 0; layer < 9; ++layer) {
        // Slots 0 and 1 of each layer hold «a» and «b»; slot 2, the space's, stays zero.
        const int spaceSlot = layer * 3 + 2;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(mesh.Vertices()[spaceSlot * 4 + k], Vector3(0.0f, 0.0f, 0.0f));
        }
        // Six equal indices make triangles without area, so the unused slot draws nothing.
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(mesh.Triangles()[spaceSlot * 6 + k], 0);
        }
        const Color expected = layer < 8 ? Color(0.0f, 1.0f, 0.0f, 1.0f) : Color::White();
        // Each layer takes 3 slots x 4 vertices, so layer * 12 is its first vertex, the top left
        // corner of «a».
        EXPECT_EQ(mesh.Colors()[layer * 12], expected) << "layer " << layer;
        EXPECT_FLOAT_EQ(mesh.Vertices()[layer * 12].z, layer < 8 ? 1.0f : 0.0f);
    }
    // The first outline copy lies +o in x from the text; «b»'s quad follows «a»'s.
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].x - mesh.Vertices()[8 * 12].x, 2.0f);
    EXPECT_EQ(mesh.Triangles()[6], 4);
}

// The leading space shows that a blank moves the pen without taking the first slot: «g» is second
// in the text but fills slot 0.
TEST_F(LabelTest, AGlyphQuadIsHalfAPixelLargerThanItsBoundsAndItsUvsHalfATexel) {
    auto boxes = std::make_shared<platform::DynamicFont>("Boxes", std::make_unique<BoxGlyph>(), 24);
    TextLabel& label = AddLabel(" g", boxes);
    label.SetHorizontal(HorizontalAlignment::Left);
    label.SetVertical(VerticalAlignment::Top);
    Frames(1);
    const platform::Mesh& mesh = *label.OwnMesh();
    ASSERT_EQ(mesh.VertexCount(), 8);
    // The pen stands at x 5 after the space, on the baseline y 0.
    EXPECT_EQ(mesh.Vertices()[0], Vector3(4.5f, 12.5f, 0.0f));
    // Right edge: pen 5 + glyph width 10 + half a pixel = 15.5. The corners run clockwise from the
    // top left, and the two triangles share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(mesh.Vertices()[1], Vector3(15.5f, 12.5f, 0.0f));
    EXPECT_EQ(mesh.Vertices()[2], Vector3(15.5f, -2.5f, 0.0f));
    EXPECT_EQ(mesh.Vertices()[3], Vector3(4.5f, -2.5f, 0.0f));
    const std::vector<int> first(mesh.Triangles().begin(), mesh.Triangles().begin() + 6);
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 0, 2, 3}));

    platform::CharacterInfo glyph;
    ASSERT_TRUE(boxes->GetCharacterInfo(U'g', glyph, 24));
    // Half a texel as a fraction of the texture. It matches the half pixel added to the quad, so
    // the glyph keeps its scale instead of being stretched over the larger quad.
    const float hu = 0.5f / static_cast<float>(boxes->Texture()->Width());
    const float hv = 0.5f / static_cast<float>(boxes->Texture()->Height());
    // Each corner moves outwards. The top corners subtract hv and the bottom ones add it, because
    // v grows from a glyph's top to its bottom here.
    EXPECT_EQ(mesh.Uv()[0], glyph.uvTopLeft - Vector2(hu, hv));
    EXPECT_EQ(mesh.Uv()[1], glyph.uvTopRight + Vector2(hu, -hv));
    EXPECT_EQ(mesh.Uv()[2], glyph.uvBottomRight + Vector2(hu, hv));
    EXPECT_EQ(mesh.Uv()[3], glyph.uvBottomLeft + Vector2(-hu, hv));
    // Slot 1, the space's, is empty.
    EXPECT_EQ(mesh.Vertices()[4], Vector3(0.0f, 0.0f, 0.0f));
}

// The expected position of the first line under one pair of alignments. The block is measured from
// the first line's ascent to the last baseline, so descenders do not count: centred, it is 18 + 24
// = 42 high and runs from 21 to -21, which puts the first baseline at 21 - 18 = 3.
struct PlacementCase {
    const char* name;
    VerticalAlignment vertical;
    HorizontalAlignment horizontal;
    // The first line's baseline, and its first glyph's left edge before the half pixel.
    float baseline;
    float left;
};

class LabelPlacementTest : public LabelTest, public ::testing::WithParamInterface<PlacementCase> {};

// Two lines «ab» (15 wide) and «c»; line step 24, ascent height 18.
const PlacementCase PlacementCases[] = {
    {"TopPutsTheLastBaselineOnTheOrigin", VerticalAlignment::Top, HorizontalAlignment::Left, 24.0f, 0.0f},
    {"BottomPutsTheFirstAscentOnTheOrigin", VerticalAlignment::Bottom, HorizontalAlignment::Left, -18.0f, 0.0f},
    {"CenterCentresTheBlock", VerticalAlignment::Center, HorizontalAlignment::Center, 3.0f, -7.5f},
    {"RightEndsEachLineOnTheOrigin", VerticalAlignment::Center, HorizontalAlignment::Right, 3.0f, -15.0f},
};

TEST_P(LabelPlacementTest, PlacesTheFirstLine) {
    const PlacementCase& c = GetParam();
    TextLabel& label = AddLabel("ab\nc", font);
    label.SetVertical(c.vertical);
    label.SetHorizontal(c.horizontal);
    Frames(1);
    // The newline takes no slot: «a», «b» and «c» fill slots 0 to 2, so «c» starts at vertex 8.
    const platform::Mesh& mesh = *label.OwnMesh();
    // «a» at size 24 reaches from 6 below the baseline to 18 above it.
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].y, c.baseline + 18.5f);
    EXPECT_FLOAT_EQ(mesh.Vertices()[3].y, c.baseline - 6.5f);
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].x, c.left - 0.5f);
    // «c» sits one line step lower.
    EXPECT_FLOAT_EQ(mesh.Vertices()[8].y, c.baseline - 24.0f + 18.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, LabelPlacementTest, ::testing::ValuesIn(PlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One shadow, eight outline copies and the text make 10 layers of 4 vertices. The shadow comes
// first at z 2, the outline starts at vertex 4 with z 1 and the text at vertex 36 with z 0. The
// colours are the defaults, as the test sets none.
TEST_F(LabelTest, ShadowLiesUnderTheTextAtItsOffset) {
    TextLabel& label = AddLabel("a", font);
    label.SetEffect(TextEffect::OutlineAndShadow);
    Frames(1);
    const platform::Mesh& mesh = *label.OwnMesh();
    ASSERT_EQ(mesh.VertexCount(), 40);
    const Vector3 shadow = mesh.Vertices()[0];
    const Vector3 text = mesh.Vertices()[36];
    EXPECT_EQ(shadow - text, Vector3(3.0f, -3.0f, 2.0f));
    EXPECT_EQ(mesh.Colors()[0], Color(0.0f, 0.0f, 0.0f, 0.3f));
    EXPECT_EQ(mesh.Colors()[4], Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(LabelTest, SizeIsTheLastBuildsUnlessItWasNeverMeasured) {
    TextLabel& label = AddLabel("ab", font);
    // Never built: measured at once.
    EXPECT_EQ(label.Size(), Vector2(15.0f, 18.0f));
    label.SetText("ab\nabc");
    EXPECT_EQ(label.Size(), Vector2(15.0f, 18.0f)) << "the previous text's size until the next update";
    Frames(1);
    // The widest line counts: 7 + 8 + 6 = 21 for «abc». The height is one ascent and one line
    // step, 18 + 24 = 42.
    EXPECT_EQ(label.Size(), Vector2(21.0f, 42.0f));
    // A negative width leaves nothing to lay out. The rebuild must then empty the old mesh and
    // size, or the previous text would stay on screen.
    label.SetMaxWidth(-1);
    Frames(1);
    EXPECT_EQ(label.Size(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(label.OwnMesh()->VertexCount(), 0);
}

// The first three setters repeat values the label already has, among them the default white and
// size 24, so they must not cost a rebuild.
TEST_F(LabelTest, SettersOnlyFlagWhatChanged) {
    TextLabel& label = AddLabel("ab", font);
    Frames(1);
    EXPECT_FALSE(label.Dirty());
    label.SetText("ab");
    label.SetColor(Color::White());
    label.SetFontSize(24);
    EXPECT_FALSE(label.Dirty());
    // Outline settings ask for a rebuild only while the outline is drawn, and are kept.
    label.SetEffect(TextEffect::Shadow);
    Frames(1);
    label.SetOutlineColor({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(label.Dirty());
    label.SetShadowColor({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(label.Dirty());
    label.SetEffect(TextEffect::Outline);
    Frames(1);
    // Vertex 0 belongs to the first outline copy. Its blue was set while only the shadow was
    // drawn, so the setter must store the value even when it does not flag the label.
    EXPECT_EQ(label.OwnMesh()->Colors()[0], Color(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(LabelTest, ALabelWithoutAFontDrawsNothingUntilItGetsOne) {
    TextLabel& label = AddLabel("ab", nullptr);
    Frames(2);
    EXPECT_EQ(label.OwnMesh(), nullptr);
    // The label stays dirty while it has no font, so the pending build is not lost.
    EXPECT_TRUE(label.Dirty());
    label.SetFont(font);
    Frames(1);
    EXPECT_EQ(label.OwnMesh()->VertexCount(), 8);
    EXPECT_EQ(label.Object().GetComponent<platform::MeshFilter>()->SharedMesh(), label.OwnMesh());
}

TEST_F(LabelTest, LabelsOfOneFontShareOneMaterialNamedAfterIt) {
    TextLabel& first = AddLabel("ab", font);
    TextLabel& second = AddLabel("cd", font);
    Frames(1);
    ASSERT_NE(MaterialOf(first), nullptr);
    EXPECT_EQ(MaterialOf(first), MaterialOf(second));
    EXPECT_EQ(MaterialOf(first)->Name(), "Fake");
    EXPECT_EQ(MaterialOf(first)->Shader(), "TextLabel/Alpha");
    EXPECT_EQ(MaterialOf(first)->MainTex(), font->Texture());
    EXPECT_TRUE(MaterialOf(first)->DontSave());
    EXPECT_NE(MaterialOf(first), font->Material()) << "a copy, not the font's own";
}

// Opacity lives in the material's _AlphaColor, not in the vertex colours, so a fade leaves the
// mesh version unchanged. The faded label needs its own copy, since a value written to the shared
// material would fade the font's other labels too.
TEST_F(LabelTest, PartialAlphaOwnsAPrivateCopyWithoutRebuildingTheMesh) {
    TextLabel& label = AddLabel("ab", font);
    Frames(1);
    const std::shared_ptr<platform::Material> shared = MaterialOf(label);
    const std::uint64_t version = label.OwnMesh()->Version();

    label.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    Frames(1);
    const std::shared_ptr<platform::Material> own = MaterialOf(label);
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->Name(), "");
    EXPECT_FLOAT_EQ(own->GetFloat("_AlphaColor"), 0.5f);
    EXPECT_FALSE(shared->HasProperty("_AlphaColor"));
    EXPECT_EQ(label.OwnMesh()->Version(), version);

    label.SetColor(Color::White());
    Frames(1);
    EXPECT_EQ(MaterialOf(label), shared);
    // Back at full opacity the label returns to the shared material and destroys its copy. The
    // pointer held here keeps the object readable, so IsAlive() can report that.
    EXPECT_FALSE(own->IsAlive());
    EXPECT_EQ(label.OwnMesh()->Version(), version);
}

// Clamping comes before the choice of material: 1.05 becomes 1 and keeps the shared one, while
// -0.2 becomes 0 and gets a private copy.
TEST_F(LabelTest, AlphasOutsideZeroToOneAreClamped) {
    TextLabel& full = AddLabel("ab", font);
    TextLabel& over = AddLabel("ab", font);
    over.SetColor({1.0f, 1.0f, 1.0f, 1.05f});
    TextLabel& under = AddLabel("ab", font);
    under.SetColor({1.0f, 1.0f, 1.0f, -0.2f});
    Frames(1);
    // An overshooting fade-in counts as full opacity.
    EXPECT_EQ(MaterialOf(over), MaterialOf(full));
    EXPECT_FALSE(MaterialOf(over)->HasProperty("_AlphaColor"));
    EXPECT_NE(MaterialOf(under), MaterialOf(full));
    EXPECT_FLOAT_EQ(MaterialOf(under)->GetFloat("_AlphaColor"), 0.0f);
}

// The faded label cannot keep its private copy, which points at the old font's texture. It gets a
// new one made for the new font with the alpha of 0.5 carried over, and the old copy is destroyed.
TEST_F(LabelTest, AFontChangeTakesTheNewFontsMaterial) {
    auto other = MakeFakeFont("Other");
    TextLabel& label = AddLabel("ab", font);
    TextLabel& faded = AddLabel("ab", font);
    faded.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    Frames(1);
    const std::shared_ptr<platform::Material> before = MaterialOf(label);
    const std::shared_ptr<platform::Material> fadedBefore = MaterialOf(faded);
    label.SetFont(other);
    faded.SetFont(other);
    Frames(1);
    EXPECT_EQ(MaterialOf(label)->Name(), "Other");
    EXPECT_EQ(MaterialOf(label)->MainTex(), other->Texture());
    EXPECT_TRUE(before->IsAlive()) << "shared materials are never destroyed by a label";
    EXPECT_EQ(MaterialOf(faded)->MainTex(), other->Texture());
    EXPECT_FLOAT_EQ(MaterialOf(faded)->GetFloat("_AlphaColor"), 0.5f);
    EXPECT_FALSE(fadedBefore->IsAlive());
}

TEST_F(LabelTest, DestroyingALabelDestroysItsMeshAndPrivateMaterialOnly) {
    TextLabel& shared = AddLabel("ab", font);
    TextLabel& faded = AddLabel("ab", font);
    faded.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    Frames(1);
    const auto sharedMaterial = MaterialOf(shared);
    const auto privateMaterial = MaterialOf(faded);
    const auto sharedMesh = shared.OwnMesh();
    platform::DestroyImmediate(&shared.Object());
    platform::DestroyImmediate(&faded.Object());
    EXPECT_FALSE(sharedMesh->IsAlive());
    EXPECT_TRUE(sharedMaterial->IsAlive());
    // A handler left registered would be called for a label that no longer exists when the notice
    // is raised below.
    EXPECT_FALSE(privateMaterial->IsAlive());
    // Destroyed labels no longer listen to the font.
    platform::DynamicFont::TextureRebuilt().Raise(*font);
}

// The notice is raised for all fonts alike, so a label has to compare the sender with its own. No
// frame runs between the notice and the checks, which shows that the rebuild happens inside the
// handler and clears the dirty flag.
TEST_F(LabelTest, OnlyItsOwnFontsNoticeRebuildsALabelAtOnce) {
    auto other = MakeFakeFont("Other");
    TextLabel& label = AddLabel("ab", font);
    Frames(1);
    const std::uint64_t version = label.OwnMesh()->Version();
    platform::DynamicFont::TextureRebuilt().Raise(*other);
    EXPECT_EQ(label.OwnMesh()->Version(), version);
    platform::DynamicFont::TextureRebuilt().Raise(*font);
    EXPECT_NE(label.OwnMesh()->Version(), version);
    EXPECT_FALSE(label.Dirty());
}

// Glyphs of 1000 x 1000 pixels: the largest texture (2048 x 2048) holds four.
class HugeGlyph : public platform::GlyphSource {
public:
    platform::FaceMetrics Metrics(int size) override { return {size, size}; }
    std::optional<platform::GlyphBitmap> Render(char32_t, int) override {
        ++renders;
        platform::GlyphBitmap glyph;
        glyph.image = platform::Image(1000, 1000);
        glyph.maxX = 1000;
        glyph.maxY = 1000;
        glyph.advance = 1000;
        return glyph;
    }
    // Counts the glyphs drawn, so a test can measure how often labels make the font fill its
    // texture again.
    int renders = 0;
};

// The labels need six glyphs and the texture holds four, so either label fits alone but not both.
// Each time one makes room for its glyphs the other loses some; if every loss led to another
// rebuild without limit, the frame would not end.
TEST_F(LabelTest, LabelsWhoseGlyphsCannotShareAFullTextureStillEndTheFrame) {
    auto source = std::make_unique<HugeGlyph>();
    // The font takes over the source, so this reference is taken before the move and holds while
    // the font lives.
    HugeGlyph& glyphs = *source;
    auto huge = std::make_shared<platform::DynamicFont>("Huge", std::move(source), 24);
    TextLabel& first = AddLabel("abc", huge);
    TextLabel& second = AddLabel("def", huge);
    for (int frame = 0; frame < 3; ++frame) {
        const int before = glyphs.renders;
        Frames(1);
        // Each label asks for its three glyphs a bounded number of times per frame.
        EXPECT_LE(glyphs.renders - before, 24) << "frame " << frame;
    }
    // Even in this conflict each label keeps a full mesh of 3 glyphs x 4 vertices.
    EXPECT_EQ(first.OwnMesh()->VertexCount(), 12);
    EXPECT_EQ(second.OwnMesh()->VertexCount(), 12);
}

}  // namespace
}  // namespace Alpha::test

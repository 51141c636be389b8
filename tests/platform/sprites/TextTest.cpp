#include "platform/engine/SceneObject.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/TextMesh.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"
#include "tests/platform/sprites/FakeGlyphSource.hpp"

namespace platform::test {
namespace {

std::shared_ptr<DynamicFont> MakeFont(FakeGlyphSource** source = nullptr) {
    auto glyphs = std::make_unique<FakeGlyphSource>();
    if (source != nullptr) {
        *source = glyphs.get();
    }
    return std::make_shared<DynamicFont>("Fake", std::move(glyphs), 16);
}

TEST(DynamicFontTest, GlyphsAreKeptPerSizeWithUvsOfTheirCells) {
    FakeGlyphSource* source = nullptr;
    const auto font = MakeFont(&source);
    EXPECT_EQ(font->LineHeight(), 20);
    EXPECT_EQ(font->Ascent(), 12);
    CharacterInfo info;
    EXPECT_FALSE(font->GetCharacterInfo(U'a', info, 10));
    font->RequestCharactersInTexture("aa", 10);
    font->RequestCharactersInTexture("a", 10);
    EXPECT_EQ(source->renders, 1);
    ASSERT_TRUE(font->GetCharacterInfo(U'a', info, 10));
    EXPECT_FALSE(font->GetCharacterInfo(U'a', info, 12));
    // 'a' (97) is 6 x 10 at size 10.
    EXPECT_EQ(info.advance, 7);
    EXPECT_EQ(info.maxX - info.minX, 6);
    const float w = static_cast<float>(font->Texture()->Width());
    EXPECT_FLOAT_EQ((info.uvTopRight.x - info.uvTopLeft.x) * w, 6.0f);
    EXPECT_LT(info.uvTopLeft.y, info.uvBottomLeft.y);
    // The cell's texels are the glyph's (the texel row just inside the top-left corner).
    const int x = static_cast<int>(info.uvTopLeft.x * w);
    const int y =
        static_cast<int>((1.0f - info.uvTopLeft.y) * static_cast<float>(font->Texture()->Height())) - 1;
    EXPECT_EQ(font->Texture()->Pixels().GetPixel(x, y).a, 255);
}

// One glyph 'T', 3 x 2 pixels: its top row opaque, its bottom row clear.
class TopRowGlyph : public GlyphSource {
public:
    FaceMetrics Metrics(int size) override { return {size, size}; }
    std::optional<GlyphBitmap> Render(char32_t, int) override {
        GlyphBitmap glyph;
        glyph.image = Image(3, 2);
        for (int x = 0; x < 3; ++x) {
            glyph.image.SetPixel(x, 0, {255, 255, 255, 255});
        }
        glyph.maxX = 3;
        glyph.maxY = 2;
        glyph.advance = 4;
        return glyph;
    }
};

TEST(DynamicFontTest, UprightGlyphsHaveTheirTopCornersAtTheSmallerV) {
    DynamicFont font("Top", std::make_unique<TopRowGlyph>(), 16);
    font.RequestCharactersInTexture("T", 16);
    CharacterInfo info;
    ASSERT_TRUE(font.GetCharacterInfo(U'T', info, 16));
    // The order a text label widens by half a texel: top-left neither right of nor above
    // bottom-right, top-right sharing its v, bottom-left its u.
    EXPECT_LT(info.uvTopLeft.x, info.uvBottomRight.x);
    EXPECT_LT(info.uvTopLeft.y, info.uvBottomRight.y);
    EXPECT_EQ(info.uvTopRight.y, info.uvTopLeft.y);
    EXPECT_EQ(info.uvBottomLeft.x, info.uvTopLeft.x);
    // Sampling just inside each corner reads the glyph's own row there.
    const Texture& page = *font.Texture();
    const auto at = [&](Vector2 uv, float inwardV) {
        const Vector2 texel{uv.x * static_cast<float>(page.Width()) + 0.5f,
                            uv.y * static_cast<float>(page.Height()) + inwardV};
        return page.GetPixel(static_cast<int>(texel.x), static_cast<int>(texel.y));
    };
    EXPECT_EQ(at(info.uvTopLeft, 0.5f).a, 1.0f);
    EXPECT_EQ(at(info.uvBottomLeft, -0.5f).a, 0.0f);
    // Empty texels are clear white, so filtering never darkens a glyph's edge.
    EXPECT_EQ(at(info.uvTopLeft, -0.5f), (Color{1.0f, 1.0f, 1.0f, 0.0f}));
}

TEST(DynamicFontTest, MissingCharactersDrawAsAQuestionMark) {
    const auto font = MakeFont();
    font->RequestCharactersInTexture("Z", 10);
    CharacterInfo z;
    CharacterInfo question;
    ASSERT_TRUE(font->GetCharacterInfo(U'Z', z, 10));
    font->RequestCharactersInTexture("?", 10);
    ASSERT_TRUE(font->GetCharacterInfo(U'?', question, 10));
    EXPECT_EQ(z.advance, question.advance);
}

TEST(DynamicFontTest, GrowingTheTextureRepacksAndAnnouncesItOncePerRequest) {
    const auto font = MakeFont();
    int rebuilt = 0;
    const auto token = DynamicFont::TextureRebuilt().Add([&](DynamicFont& which) {
        EXPECT_EQ(&which, font.get());
        ++rebuilt;
    });
    font->RequestCharactersInTexture("a", 40);
    CharacterInfo before;
    ASSERT_TRUE(font->GetCharacterInfo(U'a', before, 40));
    // 200 glyphs of 40 pixels need more than the first 256 x 256 texture.
    std::string many;
    for (char32_t c = 0x410; c < 0x410 + 200; ++c) {
        many += static_cast<char>(0xC0 | (c >> 6));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    font->RequestCharactersInTexture(many, 40);
    DynamicFont::TextureRebuilt().Remove(token);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_GT(font->Texture()->Width() * font->Texture()->Height(), 256 * 256);
    CharacterInfo after;
    ASSERT_TRUE(font->GetCharacterInfo(U'a', after, 40));
    ASSERT_TRUE(font->GetCharacterInfo(U'\u0410' + 199, after, 40));
}

class TextMeshTest : public EngineTest {
protected:
    TextMeshTest() {
        engine.Scenes().CreateScene("Test");
        text = &SceneObject::Create("Text").AddComponent<TextMesh>();
        text->SetFont(font);
        text->SetFontSize(16);
    }

    const Mesh& MeshOf() const { return *text->Object().GetComponent<MeshFilter>()->SharedMesh(); }

    std::shared_ptr<DynamicFont> font = MakeFont();
    TextMesh* text = nullptr;
};

TEST_F(TextMeshTest, WrapsAtSpacesAndMeasuresTheBlock) {
    // Each of 'a' 'b' 'c' (97, 98, 99) is 6, 7 or 5 wide with advances 7, 8, 6.
    text->SetText("abc abc abc");
    text->SetWrapWidth(45.0f);
    text->Commit();
    // "abc abc" is 21 + 4 + 21 = 46 > 45: one word a line.
    EXPECT_EQ(text->LineCount(), 3);
    EXPECT_EQ(text->MeasuredSize(), (Vector2{21.0f, 60.0f}));
    EXPECT_EQ(MeshOf().Vertices().size(), 9u * 4u);

    text->SetWrapWidth(50.0f);
    text->Commit();
    EXPECT_EQ(text->LineCount(), 2);
    text->SetText("first\nsecond");
    text->SetWrapWidth(0.0f);
    text->Commit();
    EXPECT_EQ(text->LineCount(), 2);
}

TEST_F(TextMeshTest, OwnScaleScalesTheBuiltTextAndNotTheObject) {
    text->SetText("abc");
    text->Commit();
    const std::vector<Vector3> plain = MeshOf().Vertices();
    text->SetScale({2.0f, -1.0f, 1.0f});
    text->Commit();
    ASSERT_EQ(MeshOf().Vertices().size(), plain.size());
    EXPECT_EQ(MeshOf().Vertices()[1], (Vector3{plain[1].x * 2.0f, -plain[1].y, plain[1].z}));
    EXPECT_EQ(text->Object().transform().LocalScale(), Vector3::One());
}

TEST_F(TextMeshTest, BreaksWordsWiderThanTheWrapWidth) {
    text->SetText("aaaaaaaaaa");
    text->SetWrapWidth(20.0f);
    text->Commit();
    // Two letters of advance 7 fit in 20: ten letters make five lines.
    EXPECT_EQ(text->LineCount(), 5);
    EXPECT_LE(text->MeasuredSize().x, 20.0f);
}

TEST_F(TextMeshTest, AlignmentAndAnchorPlaceTheLines) {
    text->SetText("a\naaa");
    text->SetTextAlignment(TextMesh::Alignment::Right);
    text->SetAnchor(SpriteAnchor::LowerLeft);
    text->Commit();
    const auto& v = MeshOf().Vertices();
    ASSERT_EQ(v.size(), 16u);
    // The short first line ends where the long one does (x 21 - 7 + 6 = 20).
    EXPECT_FLOAT_EQ(v[2].x, 20.0f);
    // The block's bottom is on the origin: the last baseline is at the descent.
    float low = 1e9f;
    for (const Vector3& p : v) {
        low = std::min(low, p.y);
    }
    EXPECT_FLOAT_EQ(low, 20.0f - 12.0f - 4.0f);
}

TEST_F(TextMeshTest, RebuildsLazilyAndWhenItsFontTextureIsRebuilt) {
    text->SetText("ab");
    EXPECT_TRUE(MeshOf().Vertices().empty());
    Frames(1);
    EXPECT_EQ(MeshOf().Vertices().size(), 8u);
    const Vector2 firstUv = MeshOf().Uv()[0];
    std::string many;
    for (char c = '!'; c <= '~'; ++c) {
        many += c;
    }
    font->RequestCharactersInTexture(many, 100);
    EXPECT_NE(MeshOf().Uv()[0], firstUv);
}

}  // namespace
}  // namespace platform::test

/*
 * Exercises the CustomLabels text label through a fixture that can also give it a layout
 * rectangle. The tests set properties, run frames and read back what the label produced: wrapped
 * lines, the size handed to the rectangle, mesh data, materials and events. Several values are
 * checked before a frame runs, because they have to follow the setter at once. The material cache
 * is static and outlives the labels, so the fixture clears it around each test.
 */
#include "platform/engine/LayoutRebuilder.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "tests/ui/text/TextLabelTestSupport.hpp"
#include "ui/text/custom/TextLabel.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace CustomLabels {
namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

class CustomLabelTest : public Alpha::test::LabelTest {
protected:
    // Cleared at both ends: a material cached by an earlier test must not turn up here, nor one of
    // these in a later test.
    CustomLabelTest() { TextLabel::CachedMaterials().Reset(); }
    ~CustomLabelTest() override { TextLabel::CachedMaterials().Reset(); }

    // A label on an object with a layout rectangle of `size`.
    TextLabel& RectLabel(const std::string& text, Vector2 size) {
        platform::SceneObject& object = platform::SceneObject::Create("Label");
        object.AddComponent<platform::RectTransform>().SetSizeDelta(size);
        TextLabel& label = object.AddComponent<TextLabel>();
        label.SetText(text);
        label.SetFont(font);
        return label;
    }
};

TEST_F(CustomLabelTest, FitInWrapsInsideTheRectangle) {
    // «one two » is 52 pixels: eight of them wrap at 300 into two lines, and at 50 pixels
    // «one two one two one» wraps as «one two», «one two», «one».
    std::string text;
    for (int i = 0; i < 8; ++i) {
        text += "one two ";
    }
    TextLabel& label = RectLabel(text, {300.0f, 100.7f});
    label.SetRectBind(RectBindMode::FitIn);
    // The limits drop the fraction, so a height of 100.7 becomes 100, and they are in place before
    // a frame runs.
    EXPECT_EQ(label.MaxWidth(), 300);
    EXPECT_EQ(label.MaxHeight(), 100);
    Frames(1);
    ASSERT_EQ(label.GetWrappedText()->Count(), 2u);
    EXPECT_LE(label.Size().x, 300.0f);
    // Five repeats take 5 * 52 = 260 pixels, 256 without the last space, so a line that breaks no
    // earlier than it must is wider than 250.
    EXPECT_GT(label.Size().x, 250.0f);

    label.SetText("one two one two one");
    // Resizing the rectangle alone has to renew the limit; SetRectBind is not called again.
    label.rectTransform()->SetSizeDelta({50.0f, 100.7f});
    EXPECT_EQ(label.MaxWidth(), 50);
    Frames(1);
    EXPECT_EQ(label.GetWrappedText()->Count(), 3u);
    EXPECT_LE(label.Size().x, 50.0f);

    // Unbinding puts both limits back to 0, which means unlimited: the text has no line break, so
    // it ends up as one line.
    label.SetRectBind(RectBindMode::None);
    EXPECT_EQ(label.MaxWidth(), 0);
    EXPECT_EQ(label.MaxHeight(), 0);
    Frames(1);
    EXPECT_EQ(label.GetWrappedText()->Count(), 1u);
}

TEST_F(CustomLabelTest, DriveSizeMakesTheRectangleFollowTheText) {
    TextLabel& label = RectLabel("ab", {10.0f, 10.0f});
    int requests = 0;
    // The event is static while the handler refers to a local counter, so nothing before the
    // Remove at the end may leave the test early.
    const auto token = platform::LayoutRebuilder::RebuildRequested().Add([&](platform::RectTransform&) { ++requests; });
    label.SetRectBind(RectBindMode::DriveSize);
    platform::RectTransform& rect = *label.rectTransform();
    EXPECT_EQ(rect.DrivenProperties(), platform::DrivenTransformProperties::SizeDelta);
    // Binding sizes the rectangle at once, without a frame, replacing its 10 x 10.
    EXPECT_EQ(rect.SizeDelta(), Vector2(15.0f, 18.0f));
    EXPECT_GE(requests, 1);

    label.SetText("ab\nabc");
    Frames(1);
    // The longer line sets the width, and the second line adds one step of 24 to the height: 18 +
    // 24 = 42.
    EXPECT_EQ(rect.SizeDelta(), Vector2(21.0f, 42.0f));

    label.SetRectBind(RectBindMode::None);
    EXPECT_EQ(rect.DrivenProperties(), platform::DrivenTransformProperties::None);
    platform::LayoutRebuilder::RebuildRequested().Remove(token);
}

TEST_F(CustomLabelTest, BindingWithoutARectangleLogsAndKeepsTheMode) {
    platform::LogCapture log;
    TextLabel& label = AddLabel<TextLabel>("ab", font);
    label.SetRectBind(RectBindMode::DriveSize);
    // The refused mode is not stored, so the label reports the one it had before.
    EXPECT_EQ(label.RectBind(), RectBindMode::None);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries().front().message, "Text Label: Rect Transform not found! Add one to use autosize feature!");
}

TEST_F(CustomLabelTest, DrawsBlackTextWithNormalsFromEachGlyphsCentreAndAnEventPerBuild) {
    TextLabel& label = AddLabel<TextLabel>("ab c", font);
    label.SetMaxWidth(-5);
    EXPECT_EQ(label.MaxWidth(), 0) << "negative limits are stored as 0";
    int builds = 0;
    label.OnRebuilded.Add([&](TextLabel& sender) {
        EXPECT_EQ(&sender, &label);
        ++builds;
    });
    Frames(1);
    EXPECT_EQ(builds, 1);
    const platform::Mesh& mesh = *label.OwnMesh();
    ASSERT_EQ(mesh.Normals().size(), mesh.Vertices().size());
    EXPECT_EQ(mesh.Colors()[0], Color::Black());
    // «b» (slot 1, column 1): its top-left corner lies up and left of its centre.
    const Vector3 n = mesh.Normals()[4];
    // A glyph has four vertices, so index 4 is the first corner of glyph 1.
    EXPECT_LT(n.x, 0.0f);
    EXPECT_GT(n.y, 0.0f);
    // Only x and y form a unit vector. The z part carries the glyph's column in its line, here 1,
    // so the normal as a whole is longer than 1.
    EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(n.z, 1.0f);
    // «c» is column 3 of its line, after the space.
    EXPECT_FLOAT_EQ(mesh.Normals()[8].z, 3.0f);
    // Uvs are the glyph's corners as they are.
    platform::CharacterInfo glyph;
    // An ASSERT, because the glyph's corners are read next and mean nothing if the lookup failed.
    ASSERT_TRUE(font->GetCharacterInfo(U'a', glyph, 24));
    EXPECT_EQ(mesh.Uv()[0], glyph.uvTopLeft);
    // Rebuilds on the spot, without a frame, and raises the event once more.
    label.ForceRebuildAndUpdate();
    EXPECT_EQ(builds, 2);
}

TEST_F(CustomLabelTest, AnEffectVariantOwnsAMaterialWithItsKeyword) {
    TextLabel& label = AddLabel<TextLabel>("ab", font);
    label.SetFxVariant(ShaderVariant::AlphaScaleFX);
    Frames(1);
    const std::shared_ptr<platform::Material> material = label.Renderer()->SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->IsKeywordEnabled("ALPHASCALEFX"));
    // The variant's material has to stay out of the shared cache, or its keyword would reach plain
    // labels too.
    EXPECT_FALSE(label.ContainMaterial(material.get()));
    EXPECT_EQ(material->MainTex(), font->Texture());
    label.SetColor({0.0f, 0.0f, 0.0f, 0.25f});
    Frames(1);
    EXPECT_EQ(label.Renderer()->SharedMaterial(), material) << "only its alpha changes";
    EXPECT_FLOAT_EQ(material->GetFloat("_AlphaColor"), 0.25f);
}

TEST_F(CustomLabelTest, AnEffectVariantStartedWithoutAFontGetsItsMaterialWithTheFont) {
    TextLabel& label = AddLabel<TextLabel>("ab", nullptr);
    label.SetFxVariant(ShaderVariant::AlphaAriseScaleFX);
    Frames(1);
    // Without a font there is no material yet, but the variant must be remembered until SetFont
    // supplies one.
    EXPECT_EQ(label.Renderer()->SharedMaterial(), nullptr);
    label.SetFont(font);
    Frames(1);
    const std::shared_ptr<platform::Material> material = label.Renderer()->SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->IsKeywordEnabled("ALPHAARISESCALEFX"));
    EXPECT_EQ(material->MainTex(), font->Texture());
}

TEST_F(CustomLabelTest, APartlyTransparentLabelLeavesTheSharedMaterialAtFullAlpha) {
    TextLabel& solid = AddLabel<TextLabel>("ab", font);
    TextLabel& faded = AddLabel<TextLabel>("ab", font);
    faded.SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    TextLabel& overshoot = AddLabel<TextLabel>("ab", font);
    // An alpha above 1 counts as opaque: this label shares the solid one's material and must not
    // push its alpha to 1.1.
    overshoot.SetColor({0.0f, 0.0f, 0.0f, 1.1f});
    Frames(1);
    const auto shared = solid.Renderer()->SharedMaterial();
    EXPECT_TRUE(solid.ContainMaterial(shared.get()));
    EXPECT_EQ(overshoot.Renderer()->SharedMaterial(), shared);
    EXPECT_FLOAT_EQ(shared->GetFloat("_AlphaColor"), 1.0f);
    // Alpha is a property of the material, so a half transparent label needs one apart from the
    // solid labels.
    EXPECT_NE(faded.Renderer()->SharedMaterial(), shared);
    EXPECT_FLOAT_EQ(faded.Renderer()->SharedMaterial()->GetFloat("_AlphaColor"), 0.5f);
    // The plain labels' cache is another family's.
    EXPECT_EQ(Alpha::TextLabel::CachedMaterials().Size(), 0u);
}

TEST_F(CustomLabelTest, FindLineIndexCountsOneSeparatorPerLine) {
    TextLabel& label = AddLabel<TextLabel>("ab\ncd", font);
    // Each line owns its characters and one separator: 0 to 2 are «ab» and its break, 3 to 5 «cd»
    // and the position just past it. Index 6 lies beyond both lines and gives 2.
    const int expected[] = {0, 0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(label.FindLineIndex(i), expected[i]) << "index " << i;
    }
    label.SetText("");
    // An empty text has no line to find, not even for index 0.
    EXPECT_EQ(label.FindLineIndex(0), -1);
}

TEST_F(CustomLabelTest, TweensReachTheLabelAsATarget) {
    TextLabel& label = AddLabel<TextLabel>("ab", font);
    Tween::ITarget& target = label;
    target.SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    EXPECT_EQ(label.Color(), Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_TRUE(label.Dirty());
    target.SetLocalPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(label.transform().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    target.SetVisible(false);
    EXPECT_FALSE(target.Visible());
    EXPECT_EQ(&target.TargetComponent(), &label);
}

}  // namespace
}  // namespace CustomLabels

#include "platform/engine/RectTransform.hpp"
#include "platform/render/Mesh.hpp"
#include "tests/ui/text/TextLabelTestSupport.hpp"
#include "ui/text/custom/LinkedTextLabel.hpp"

#include <gtest/gtest.h>

namespace CustomLabels {
namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

// «see the map here» at size 24: «see the map» is 76 pixels wide, the space 4, and «here»
// has its pens at 80, 88, 96 and 102 with glyphs 7, 7, 5 and 7 wide, 24 high.
class LinkedLabelTest : public Alpha::test::LabelTest {
protected:
    LinkedLabelTest() {
        TextLabel::CachedMaterials().Reset();
        label = &AddLabel<LinkedTextLabel>("see the map here", font);
        area = &platform::SceneObject::Create("Area", &label->Object());
        area->AddComponent<platform::RectTransform>();
        label->SetLinkObjects({area});
    }
    ~LinkedLabelTest() override { TextLabel::CachedMaterials().Reset(); }

    platform::Rect AreaRect() const {
        const platform::RectTransform& rect = *area->GetComponent<platform::RectTransform>();
        const Vector3 at = area->transform().LocalPosition();
        return {at.x, at.y, rect.Size().x, rect.Size().y};
    }

    LinkedTextLabel* label = nullptr;
    platform::SceneObject* area = nullptr;
};

TEST_F(LinkedLabelTest, ALinkIsColouredAndItsObjectCoversItsCharacters) {
    label->SetHorizontal(HorizontalAlignment::Left);
    label->SetEffect(TextEffect::Outline);
    std::vector<int> positions{12};
    label->SetLinkedSettings(positions, {4});
    EXPECT_EQ(positions, std::vector<int>{12}) << "one line: nothing to take off";
    Frames(1);
    const platform::Mesh& mesh = *label->OwnMesh();
    // 13 glyphs; the main layer is the ninth. «e» of «see» is glyph 1, «h» of «here» 9.
    const int n = 16;
    const auto mainColour = [&](int glyph) { return mesh.Colors()[(8 * n + glyph) * 4]; };
    EXPECT_EQ(mainColour(1), Color::Black());
    for (int glyph = 9; glyph < 13; ++glyph) {
        EXPECT_EQ(mainColour(glyph), Color(0.0f, 0.0f, 1.0f, 1.0f)) << "glyph " << glyph;
        EXPECT_EQ(mesh.Colors()[glyph * 4], Color(1.0f, 0.0f, 0.0f, 1.0f)) << "the outline keeps its colour";
    }
    // From the pen of «h» to the right edge of the last «e», up from the baseline (one
    // centred line: at minus half the ascent height).
    EXPECT_EQ(AreaRect(), (platform::Rect{80.0f, -9.0f, 29.0f, 24.0f}));
    EXPECT_EQ(area->GetComponent<platform::RectTransform>()->Pivot(), Vector2(0.0f, 0.0f));
}

TEST_F(LinkedLabelTest, ALinkOnAWrappedAndCentredLineIsStillCovered) {
    label->SetMaxWidth(100);
    std::vector<int> positions{12};
    label->SetLinkedSettings(positions, {4});
    EXPECT_EQ(positions, std::vector<int>{11}) << "«see the map» ended one line";
    Frames(1);
    // «here», 30 wide, centred on its own line one step below.
    const platform::Rect rect = AreaRect();
    EXPECT_FLOAT_EQ(rect.x, -15.0f);
    EXPECT_FLOAT_EQ(rect.width, 29.0f);
    EXPECT_FLOAT_EQ(rect.y, 24.0f * 0.5f - 9.0f - 24.0f);
}

TEST_F(LinkedLabelTest, AOneCharacterLinkHasTheWidthOfItsGlyph) {
    label->SetHorizontal(HorizontalAlignment::Left);
    std::vector<int> positions{0};
    label->SetLinkedSettings(positions, {1});
    Frames(1);
    EXPECT_FLOAT_EQ(AreaRect().width, 6.0f);
}

TEST_F(LinkedLabelTest, WithoutLinksItDrawsLikeItsBaseAndMovesNothing) {
    area->transform().SetLocalPosition({5.0f, 6.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(label->OwnMesh()->Colors()[0], Color::Black());
    EXPECT_EQ(area->transform().LocalPosition(), Vector3(5.0f, 6.0f, 0.0f));
    EXPECT_TRUE(label->Areas().empty());
}

}  // namespace
}  // namespace CustomLabels

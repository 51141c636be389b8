/*
 * Checks a button whose face is a slanted parallelogram: the outline made from size and skew, the
 * touches that hit it, and the colours it shows in each state. Setting size and skew generates the
 * outline without Load, and the same four corners are read back from the polygon collider and from
 * the mesh. Load comes into play for the touch and colour tests.
 */
#include "platform/gestures/BoxCollider.hpp"
#include "platform/gestures/PolygonCollider2D.hpp"
#include "platform/render/Mesh.hpp"
#include "tests/ui/controls/ButtonTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSkewedSimpleButton.hpp"
#include "ui/meshes/PolygonMesh.hpp"
#include "ui/text/TextLabelEx.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;
using States = KButton::States;

class SkewedButtonTest : public ButtonTest {
protected:
    // The button comes back not yet loaded, so a test can look at what exists before Load or call
    // Load itself.
    KSkewedSimpleButton& Skewed(Vector2 size, Vector2 skew) {
        KSkewedSimpleButton& button = Placed<KSkewedSimpleButton>("Campaign");
        button.SetSkew(skew);
        button.SetSize(size);
        return button;
    }
};

TEST_F(SkewedButtonTest, TheFaceRisesToTheRightByTheSkew) {
    KSkewedSimpleButton& fresh = Placed<KSkewedSimpleButton>("Fresh");
    EXPECT_EQ(fresh.Size(), Vector2(Help::ScreenSize().x, 190));
    EXPECT_FALSE(fresh.Mesh().Vertices().has_value()) << "nothing generated until size or skew is set";

    KSkewedSimpleButton& button = Skewed({400, 70}, {0, 0.12f});
    // Each side shifts by the skew times half the width, 0.12 * 200 = 24. The left edge, -35 to
    // 35, drops to -59 and 11; the right edge rises to -11 and 59.
    const std::vector<Vector2> corners{{-200, -59}, {-200, 11}, {200, 59}, {200, -11}};
    EXPECT_EQ(button.PolygonCollider().Points(), corners);
    ASSERT_TRUE(button.Mesh().Vertices().has_value());
    EXPECT_EQ(*button.Mesh().Vertices(),
              (std::vector<Vector3>{{-200, -59, 0}, {-200, 11, 0}, {200, 59, 0}, {200, -11, 0}}));
    // Set before Load: the label is already narrowed, its font waits for Load.
    EXPECT_EQ(button.LabelEx().MaxWidth(), 360);
    EXPECT_EQ(button.LabelEx().Font(), nullptr);

    KSkewedSimpleButton& flat = Skewed({300, 80}, {0, 0});
    EXPECT_EQ(flat.PolygonCollider().Points(), (std::vector<Vector2>{{-150, -40}, {-150, 40}, {150, 40}, {150, -40}}));
}

TEST_F(SkewedButtonTest, TouchesFollowTheSlantNotTheBox) {
    KSkewedSimpleButton& button = Skewed({400, 70}, {0, 0.12f});
    button.Load();
    // The box stays off after Load, since it would also cover the first click below.
    EXPECT_FALSE(button.Collider()->Enabled());
    int pressed = 0;
    button.OnPressed.Add([&](KButton&) { ++pressed; });

    // Just above the low left corner: inside the box, outside the slanted face.
    Click(Centre() + Vector2{-190, 20});
    // At x = -190 the top edge lies at 35 - 0.12 * 190 = 12.2, so y = 20 is above the face.
    EXPECT_EQ(pressed, 0);
    // Inside the raised right end, above the box's top edge.
    Click(Centre() + Vector2{190, 50});
    // At x = 190 the top edge lies at 35 + 22.8 = 57.8, so y = 50 still hits.
    EXPECT_EQ(pressed, 1);
}

TEST_F(SkewedButtonTest, PressedLightensTheFaceAndDisabledLooksNormal) {
    KSkewedSimpleButton& button = Skewed({400, 70}, {0, 0.12f});
    button.SetNormalColor({0.5f, 0.2f, 0.9f, 1});
    button.Load();
    Frames(1);
    EXPECT_EQ(button.Color(), platform::Color(0.5f, 0.2f, 0.9f, 1));
    Down(Centre());
    EXPECT_EQ(button.State(), States::Pressed());
    // Pressed adds 0.1 to red, green and blue; alpha stays at 1.
    EXPECT_EQ(button.Mesh().Color(), platform::Color(0.6f, 0.3f, 1.0f, 1));
    Up(Centre());
    button.SetState(States::Disabled());
    EXPECT_EQ(button.Mesh().Color(), platform::Color(0.5f, 0.2f, 0.9f, 1));

    button.SetColor({0, 0, 0, 0.4f});
    // The label takes its alpha from the colour given to the button, so text and face fade
    // together.
    EXPECT_FLOAT_EQ(button.LabelEx().Color().a, 0.4f);
    EXPECT_EQ(button.Mesh().Color(), platform::Color(0, 0, 0, 0.4f));
}

}  // namespace
}  // namespace Alpha::test

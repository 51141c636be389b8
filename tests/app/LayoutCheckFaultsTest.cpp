/*
 * Builds small scenes of sprites, texts and buttons and checks which faults LayoutCheck reports
 * for them. The cases are a text wider than its sprite, a text or its badge cut by the screen's
 * edge, and a button under the HUD's top panel. Three of the tests first assert that a harmless
 * layout gives no fault, then add the faulty object beside it, so that the single cause is known.
 * Objects stay in the scene within a test.
 */
#include "app/LayoutCheck.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

class LayoutCheckFaultsTest : public Testing::ScreenFixture {
protected:
    // A 200 x 80 badge, at the screen's middle unless told, with a one-line text on it,
    // `textX` from the badge's middle.
    void Badge(const std::string& text, float x = 320, float textX = 0) {
        platform::SceneObject& object = platform::SceneObject::Create("Badge");
        object.transform().SetPosition({x, 568, 0});
        auto& back = object.AddComponent<Alpha::KSlicedSprite>();
        back.Load(Alpha::Atlases::Gameplay, "Rect");
        back.SetSize({200, 80});
        // Depth -1 puts the text nearer the viewer than the badge it sits on.
        Write(Alpha::AddChildControl<Alpha::KText>(object, "Text", {textX, 0, -1}), text);
    }

    void Write(Alpha::KText& label, const std::string& text) {
        label.FontPath = "Fonts/MyriadPro";
        label.SetFontSize(30);
        label.SetColor(platform::Color::White());
        label.SetText(text);
        label.Load();
        // One frame passes, so the label is laid out before the faults are collected.
        Frames(1);
    }

    std::vector<std::string> Faults(const std::string& allow = "") {
        std::vector<std::string> errors;
        // Parse problems land in `errors`, which is dropped here; a test sees only the faults left
        // after the allowances.
        return LayoutCheck::Parse(allow, errors).Faults(platform::Engine::Get());
    }
};

TEST_F(LayoutCheckFaultsTest, ATextRunningPastTheSpriteItSitsOnIsAFault) {
    Badge("+12");
    EXPECT_TRUE(Faults().empty());

    // The first badge is still there, so the single fault expected below also shows that "+12"
    // stays without one.
    Badge("Nothing was charged.");
    const std::vector<std::string> faults = Faults();
    ASSERT_EQ(faults.size(), 1u);
    // A find from position 0 that returns 0 is a prefix test; the pixel count after it depends on
    // the font's measures.
    EXPECT_EQ(faults[0].rfind("Badge/Text: the text \"Nothing was charged.\" runs past the sprite it sits on: left by ", 0),
              0u)
        << faults[0];
    // An allowance is the object's path, two spaces and a reason, on a line of its own.
    EXPECT_TRUE(Faults("Badge/Text  the badge's text is cut on purpose\n").empty());
}

TEST_F(LayoutCheckFaultsTest, ATextCutByTheScreensEdgeIsAFault) {
    platform::SceneObject& object = platform::SceneObject::Create("Loose");
    // The text's middle is only 20 from the left edge, so its left part falls outside.
    object.transform().SetPosition({20, 568, 0});
    Write(object.AddComponent<Alpha::KText>(), "Nothing was charged.");
    const std::vector<std::string> faults = Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind("Loose: the text \"Nothing was charged.\" leaves the screen: left by ", 0), 0u) << faults[0];
}

// A badge cut by the edge is a fault although its number stands whole on the screen; one
// flush with the edge is not.
TEST_F(LayoutCheckFaultsTest, ABadgeCutByTheScreensEdgeIsAFaultOfItsText) {
    // The 200 wide badge reaches 540 + 100 = 640, just the screen's right edge, with its text at
    // 480.
    Badge("3", 540, -60);
    EXPECT_TRUE(Faults().empty());

    // Now it reaches 580 + 100 = 680, 40 past the edge, while the text at 520 is still whole on
    // the screen.
    Badge("3", 580, -60);
    const std::vector<std::string> faults = Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "Badge/Text: the sprite under the text \"3\" leaves the screen: right by 40 px");
}

// The gameplay HUD's top panel covers what the root camera draws behind it.
TEST_F(LayoutCheckFaultsTest, AButtonUnderTheHudsTopPanelIsAFault) {
    platform::SceneObject& root = platform::SceneObject::Create("SceneRoot");
    auto& panel = Alpha::AddChildControl<Alpha::KSlicedSprite>(root, "TopPanel", {320, 1080, 0});
    panel.Load(Alpha::Atlases::Gameplay, "Rect");
    // Centred on y 1080, the panel covers the full width from y 1030 to 1130.
    panel.SetSize({640, 100});
    const auto button = [&root](const char* name, float y, float z) {
        auto& made = Alpha::AddChildControl<Alpha::KSlicedButton>(root, name, {320, y, z});
        made.CollectionPath = Alpha::Atlases::Gameplay;
        made.NormalSpritePath = "Rect";
        made.FontPath = "Fonts/MyriadPro";
        made.SetText("OK");
        made.Load();
        made.SetSize({120, 80});
    };
    // Depth 5 is behind the panel, but the button spans y 528 to 608 and so stays clear of it.
    button("Free", 568, 5);
    // Spans y 1050 to 1130, within the panel, but depth -5 is nearer the viewer than the panel's
    // 0.
    button("InFront", 1090, -5);
    Frames(1);
    EXPECT_TRUE(Faults().empty()) << "what stands nearer the viewer is drawn over the panel";

    // The same place as InFront; only the depth differs, so the depth alone makes the fault.
    button("Hidden", 1090, 5);
    Frames(1);
    // The button and its label are reported separately, and the comparison fixes their order too.
    EXPECT_EQ(Faults(), (std::vector<std::string>{"SceneRoot/Hidden: the button lies under the HUD's top panel",
                                                  "SceneRoot/Hidden/Label: the text \"OK\" lies under the HUD's top panel"}));
}

}  // namespace
}  // namespace app

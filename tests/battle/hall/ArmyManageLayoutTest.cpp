/*
 * Runs the resting army's panel and the battle's result panel on several screen shapes and checks
 * that their parts stack downwards without overlap. Positions are reduced to a lowest and a
 * highest world y, taken from drawn meshes, from a control's size about its middle or from a
 * text's size off its anchor. ExpectAbove then compares two such ranges. The scenes run for some
 * time before they are measured, so the figures are those of the standing layout, and the result
 * panel's plate is measured later than its texts.
 */
#include "battle/controls/ArmyRest.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "battle/hall/BattleResultPanel.hpp"
#include "battle/views/CardPicker.hpp"
#include "battle/views/CardView.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"
#include "screens/gameplay/HintControl.hpp"
#include "tests/battle/hall/hall_fixture.hpp"
#include "ui/controls/KText.hpp"
#include "game/root/screen_metrics.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/SimpleCounter.hpp"
#include "screens/shell/DialogButton.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Alpha::ArmyHall;

// The world rows an object and its active children draw over, lowest and highest y.
struct Rows {
    // The range starts inside out, so the first corner replaces both ends and an object that draws
    // nothing stays Empty. A single corner at y 5 gives bottom 5 and top 5, which does not count
    // as empty.
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    bool Empty() const { return bottom > top; }
};

// Drawn meshes, so that a control's art counts where it is drawn, not where its size says.

Rows RowsOf(const platform::SceneObject& object) {
    Rows rows;
    for (const platform::Renderer* renderer : object.GetComponentsInChildren<platform::Renderer>()) {
        const platform::Mesh* mesh = renderer->DrawnMesh();
        // A renderer without vertices draws nothing, so its bounds must not widen the range.
        if (mesh == nullptr || mesh->Vertices().empty()) {
            continue;
        }
        const platform::Transform& at = renderer->Object().transform();
        // Taking min and max of both corners also covers a flipped object, whose Min lands above
        // its Max. Two opposite corners are enough as long as nothing is tilted: a square from
        // (-1,-1) to (1,1) turned 45 degrees clockwise would put both of them at y 0.
        for (const platform::Vector3& corner : {mesh->Bounds().Min(), mesh->Bounds().Max()}) {
            const float y = at.TransformPoint(corner).y;
            rows.bottom = std::min(rows.bottom, y);
            rows.top = std::max(rows.top, y);
        }
    }
    return rows;
}

// Where army management's parts and the battle's result stand on a phone's and a tablet's
// screen: each part clear of the next.
class ArmyManageLayoutTest : public ArmyHallFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    ArmyManageLayoutTest() : ArmyHallFixture(GetParam()) {}

    // A text's position is one of its edges, not its middle. With the anchor at 100 and a height
    // of 30, a hanging text covers 70 to 100 and a rising one 100 to 130.
    static Rows TextRows(const Alpha::KText& text, bool hangsBelow) {
        const float anchor = text.transform().Position().y;
        const float height = text.Size().y;
        return hangsBelow ? Rows{anchor - height, anchor} : Rows{anchor, anchor + height};
    }
    // Size is taken as world units without the transform's scale, so this suits controls that are
    // shown at scale one and placed by their middle.
    static Rows CentredRows(const Alpha::KGUI& control) {
        const float middle = control.transform().Position().y;
        const float half = control.Size().y / 2.0f;
        return {middle - half, middle + half};
    }
    // Emptiness is checked first, because an empty upper range has the largest float as its bottom
    // and would pass the comparison. A failed ASSERT leaves this helper but not the calling test.
    // Ranges that merely touch, such as 50 over 50, fail.
    static void ExpectAbove(const Rows& upper, const Rows& lower, const char* what) {
        ASSERT_FALSE(upper.Empty()) << what;
        ASSERT_FALSE(lower.Empty()) << what;
        EXPECT_GT(upper.bottom, lower.top) << what;
    }
};

// Stacks the panel from the card row down: cards, hint page, dots; and close button, counter,
// stars button, central button. The hints and the rest are set before the hall loads, because the
// panel and its hints are dereferenced below without a null check.
TEST_P(ArmyManageLayoutTest, TheRestPanelsHintsCounterAndButtonStandUnderTheCardRowOneUnderTheOther) {
    Alpha::Player::RealPlayer().SetArmyHints(true);
    Session().ArmyRest = 3;
    ArmyHall& hall = NewHall();
    hall.LoadManage();
    Seconds(2.5f);
    Alpha::ArmyRest& rest = *hall.Rest();
    // These three ranges are measured once and reused, so they must be taken after the wait above.
    const Rows cards = RowsOf(hall.Picker()->CardsMenu->Object());
    const Rows counter = RowsOf(rest.Counter()->Object());
    const Rows button = RowsOf(rest.StarsButton()->Object());
    ExpectAbove(counter, button, "counter over the stars button");
    ExpectAbove(button, RowsOf(Get("SceneRoot/CentralButton")), "stars button over the central button");
    Alpha::HintControl& hints = *rest.Hints();
    ExpectAbove(RowsOf(hints.CloseButton()->Object()), counter, "close button over the counter");
    // The current page is fetched again on every pass, since Switch replaces it. The last pass
    // switches too, though nothing is measured after that.
    for (int page = 0; page < 3; ++page) {
        // A page grows upwards from its anchor.
        ExpectAbove(cards, TextRows(*hints.Current(), false), ("cards over hint page " + std::to_string(page)).c_str());
        ExpectAbove(TextRows(*hints.Current(), false), RowsOf(hints.Dots().front()->Object()), "page over its dots");
        hints.Switch(true);
        Seconds(0.5f);
    }
}

// Checks the panel in two stages: the art and texts one frame after Show, the plate another second
// and a half later. The text ranges from the first stage are compared with the plate from the
// second, so the texts must not move in between.
TEST_P(ArmyManageLayoutTest, TheResultsTitleAndDescriptionStandUnderItsArt) {
    struct Case {
        const char* art;
        const char* title;
        const char* description;
    };
    for (const Case& c : {Case{"BattleWin", "Victory", "Tyrania stood firm. Its people thank you."},
                          Case{"BattleLost", "Defeat", "Your army is beaten and has fled the field."}}) {
        // Over a hall's place at the screen centre.
        platform::SceneObject& hall = platform::SceneObject::Create("Army");
        hall.transform().SetPosition(Alpha::Help::ScreenCenter());
        Alpha::BattleResultPanel result;
        result.Show(hall, c.art, c.title, c.description);
        Frames(1);
        const Rows art = CentredRows(*result.Art());
        const Rows title = CentredRows(*result.Title());
        const Rows description = TextRows(*result.Description(), true);
        ExpectAbove(art, title, c.art);
        ExpectAbove(title, description, c.art);
        // Together with the check below this keeps the whole stack within the screen's height: the
        // art's top is its highest edge and the description's bottom its lowest.
        EXPECT_LT(art.top, Alpha::Help::TargetScreenMax().y) << c.art;
        EXPECT_GT(description.bottom, Alpha::Help::TargetScreenZero().y) << c.art;
        // Both texts stand on an opaque plate under the art, drawn between them and the
        // backdrop, so that nothing of the backdrop runs through them.
        Seconds(1.5f);
        const Alpha::KSlicedSprite& plate = *result.Plate();
        const Rows behind = CentredRows(plate);
        EXPECT_FLOAT_EQ(plate.Color().a, 1.0f) << c.art;
        // The plate may reach at most one unit into the art. With the art's bottom at 100, a plate
        // top of 101 passes and 102 fails, while the next check has it cover the title's top.
        EXPECT_LE(behind.top, art.bottom + 1) << c.art;
        EXPECT_GE(behind.top, title.top) << c.art;
        EXPECT_LE(behind.bottom, description.bottom) << c.art;
        // Widths are compared without positions, so this shows that the plate covers the texts
        // sideways only where they share its middle.
        EXPECT_GE(plate.Size().x, std::max(result.Title()->Size().x, result.Description()->Size().x)) << c.art;
        // Smaller z is nearer the viewer, so the order from the front is texts, plate, hall.
        const float z = plate.transform().Position().z;
        EXPECT_GT(z, result.Title()->transform().Position().z) << c.art;
        EXPECT_GT(z, result.Description()->transform().Position().z) << c.art;
        EXPECT_LT(z, hall.transform().Position().z) << c.art;
        // The hall is removed within the pass, so the second outcome is built without the first
        // one's panel beneath it.
        platform::DestroyImmediate(&hall);
    }
}

// The shape's name becomes the suffix of the test's name, so it has to be unique and made of
// letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Shapes, ArmyManageLayoutTest, ::testing::Values(DesignShape, PhoneShape, TabletShape),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Testing

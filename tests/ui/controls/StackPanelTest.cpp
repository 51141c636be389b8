/*
 * Lays out children in columns and rows and checks the panel's size, the local positions after
 * Sort, and the bookkeeping of its child list. Children are added first, Size can be read at once,
 * and positions change when Sort is called. Sorting three children gives the same result each
 * time, whereas two are moved relative to where they already stand, so the number of Sort calls
 * matters.
 */
#include "platform/engine/Transform.hpp"
#include "platform/io/errors.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/controls/StackPanel.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;

class StackPanelTest : public ControlTest {
protected:
    // Every call makes a new panel with new children. That matters for pairs, whose result depends
    // on where the children stood before Sort.
    StackPanel& Panel(Orientation orientation, int margin, std::vector<Vector2> sizes) {
        StackPanel& panel = Make<StackPanel>("Panel");
        panel.Orientation = orientation;
        panel.Margin = margin;
        for (const Vector2 size : sizes) {
            KGUI& child = Make<KGUI>("Child");
            child.SetSize(size);
            panel.AddChild(child);
        }
        return panel;
    }

    static std::vector<Vector3> Positions(const StackPanel& panel) {
        std::vector<Vector3> positions;
        for (int i = 0; i < panel.ChildsCount(); ++i) {
            positions.push_back(panel.Item(i)->transform().LocalPosition());
        }
        return positions;
    }
};

TEST_F(StackPanelTest, ColumnsAndRowsStandWhereTheirSizesSay) {
    struct Case {
        const char* name;
        Orientation orientation;
        int margin;
        std::vector<Vector2> sizes;
        Vector2 size;
        std::vector<Vector3> positions;
    };
    // Neighbours end up 20 apart, edge to edge: in the column of two the centres are 20 + 20 + 30
    // = 70 apart, at 40 and -30. The columns measure the sum of the heights plus 20 per child, 140
    // + 60 = 200 for three; the rows measure the sum of the widths plus 20 per gap, 250 + 40 =
    // 290.
    const std::vector<Case> cases{
        {"column of three", Orientation::Vertical, 10, {{30, 40}, {50, 60}, {30, 40}}, {50, 200},
         {{0, 70, 0}, {0, 0, 0}, {0, -70, 0}}},
        {"column of two", Orientation::Vertical, 10, {{30, 40}, {50, 60}}, {50, 140}, {{0, 40, 0}, {0, -30, 0}}},
        {"row of three", Orientation::Horizontal, 5, {{100, 10}, {50, 30}, {100, 10}}, {290, 40},
         {{-95, 5, 0}, {0, 5, 0}, {95, 5, 0}}},
        {"row of two", Orientation::Horizontal, 5, {{100, 10}, {50, 30}}, {170, 40}, {{-35, 0, 0}, {60, 0, 0}}},
        {"one child", Orientation::Vertical, 10, {{30, 40}}, {30, 60}, {{0, 0, 0}}},
        {"empty", Orientation::Vertical, 10, {}, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        StackPanel& panel = Panel(c.orientation, c.margin, c.sizes);
        // Read before Sort, because the size comes from the children and not from their positions.
        EXPECT_EQ(panel.Size(), c.size) << c.name;
        panel.Sort();
        EXPECT_EQ(Positions(panel), c.positions) << c.name;
    }
}

TEST_F(StackPanelTest, ThreeChildrenSortAlwaysAlikeTwoMoveFurtherApart) {
    StackPanel& three = Panel(Orientation::Vertical, 0, {{10, 40}, {10, 60}, {10, 40}});
    three.ZOffset = -1.0f;
    three.Sort();
    three.Sort();
    // ZOffset is applied once per index, giving 0, -1 and -2, and the second Sort does not add to
    // it.
    EXPECT_EQ(Positions(three), (std::vector<Vector3>{{0, 70, 0}, {0, 0, -1}, {0, -70, -2}}));

    // Kept as the layout has always behaved: two children are moved from where they stand.
    StackPanel& two = Panel(Orientation::Vertical, 0, {{10, 40}, {10, 60}});
    two.Sort();
    two.Sort();
    // The first Sort puts the pair at 40 and -30, and the second adds the same offsets again.
    EXPECT_EQ(Positions(two), (std::vector<Vector3>{{0, 80, 0}, {0, -60, 0}}));
}

TEST_F(StackPanelTest, ChildrenAreInsertedParentedAndLookedUpByIndex) {
    StackPanel& panel = Panel(Orientation::Vertical, 0, {{1, 1}, {2, 2}});
    panel.SetSortingOrder(7);
    KGUI& last = Make<KGUI>("Last");
    last.transform().SetLocalPosition({5, 5, 5});
    panel.AddChild(last, 5);
    KGUI& first = Make<KGUI>("First");
    panel.AddChild(first, 0);
    EXPECT_EQ(panel.Item(0), &first);
    // Index 5 was past the end of a list of two, so the child was appended at 2; inserting another
    // at 0 then pushed it to 3.
    EXPECT_EQ(panel.Item(3), &last);
    EXPECT_EQ(panel.Item(4), nullptr);
    // An index past the end gives null, but a negative one throws.
    EXPECT_THROW(panel.Item(-1), platform::ArgumentOutOfRangeError);
    EXPECT_EQ(last.Object().Parent(), &panel.Object());
    EXPECT_EQ(last.transform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(last.SortingOrder(), 7);

    panel.RemoveChild(first);
    EXPECT_EQ(panel.ChildsCount(), 3);
    // Removal takes the child off the list only; it stays under the panel in the scene.
    EXPECT_EQ(first.Object().Parent(), &panel.Object());
    panel.Clear();
    EXPECT_EQ(panel.ChildsCount(), 0);
}

TEST_F(StackPanelTest, ASpacerHasOnlyAnIntegerHeightAndTheLeftAnchorShiftsByHalfTheWidth) {
    PanelOffset& spacer = Make<PanelOffset>("Spacer");
    spacer.SetSize({30, 12.7f});
    // The width is dropped and the height truncated, 12.7 to 12.
    EXPECT_EQ(spacer.Size(), Vector2(0, 12));

    StackPanel& row = Panel(Orientation::Horizontal, 0, {{100, 10}, {50, 30}, {100, 10}});
    row.transform().SetLocalPosition({10, 0, 0});
    row.SetLeftSideAnchor();
    // The row is 290 wide, so it moves left by 145, from 10 to -135.
    EXPECT_EQ(row.transform().LocalPosition(), Vector3(-135, 0, 0));
}

}  // namespace
}  // namespace Alpha::test

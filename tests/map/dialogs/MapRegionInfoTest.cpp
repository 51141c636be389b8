/*
 * Drives the region information dialog through taps, the back key and direct calls, and checks
 * what it shows, what it answers and what becomes of the map's pins. A typical test prepares the
 * world, then opens the map, then shows the dialog, because OpenMap hands the prepared regions to
 * the map and ShowInfo needs that map. Answers arrive through the fixture's close handler in
 * `answers` and `shownAtAnswer`. Tests that open a map for each case close the dialog and destroy
 * the map before the next round.
 */
#include "platform/engine/destroy.hpp"
#include "screens/turn/report/FactionReport.hpp"
#include "screens/turn/report/ReportTable.hpp"
#include "tests/map/dialogs/MapDialogsFixture.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSimpleButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {
namespace {

// Alpha is left out of the comparison, and the tolerance absorbs rounding in the channels.
void ExpectColor(platform::Color actual, platform::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
}

class MapRegionInfoTest : public MapDialogsFixture {};

TEST_F(MapRegionInfoTest, ArrowsStepThroughTheOwnedRegionsCyclicallyMovingThePinAlong) {
    PrepareWorld({0, 1, 6});
    OpenMap();
    MapRegionInfo& dialog = ShowInfo(0);
    ASSERT_NE(dialog.RightArrow(), nullptr);
    ASSERT_NE(dialog.LeftArrow(), nullptr);
    // The map's own pin is hidden while the dialog shows that region.
    EXPECT_FALSE(MapPinOf(0).Object().ActiveSelf());

    struct Step {
        bool forward;
        int shown;
    };
    // From region 0 the steps go right to 1 and 6 and wrap to 0, then wrap left to 6 and go on to
    // 1, so both ends of the owned list {0, 1, 6} are crossed.
    for (const Step step : {Step{true, 1}, Step{true, 6}, Step{true, 0}, Step{false, 6}, Step{false, 1}}) {
        Tap(WorldOf((step.forward ? dialog.RightArrow() : dialog.LeftArrow())->Object()));
        Frames(2);
        EXPECT_EQ(dialog.Region, &RegionAt(step.shown)) << "after a step " << (step.forward ? "right" : "left");
        EXPECT_EQ(dialog.MapRegion, map->RegionAt(step.shown));
        EXPECT_EQ(dialog.Title()->Text(), RegionAt(step.shown).Name());
        EXPECT_EQ(dialog.Table()->GetRegion(), &RegionAt(step.shown));
        for (int owned : {0, 1, 6}) {
            EXPECT_EQ(MapPinOf(owned).Object().ActiveSelf(), owned != step.shown) << "pin of region " << owned;
        }
    }
}

TEST_F(MapRegionInfoTest, WithoutASecondRegionToStepToThereAreNoArrows) {
    struct Case {
        const char* what;
        std::initializer_list<int> owned;
        int shown;
    };
    for (const Case& c : {Case{"one owned region", {0}, 0}, Case{"a region not owned", {0, 1}, 6}}) {
        SCOPED_TRACE(c.what);
        PrepareWorld(c.owned);
        OpenMap();
        MapRegionInfo& dialog = ShowInfo(c.shown);
        EXPECT_EQ(dialog.RightArrow(), nullptr);
        EXPECT_EQ(dialog.LeftArrow(), nullptr);
        // With no arrows to tap, the switch is called directly; it must leave the region unchanged
        // in both directions.
        dialog.SwitchRegion(true);
        dialog.SwitchRegion(false);
        EXPECT_EQ(dialog.Region, &RegionAt(c.shown));
        dialog.InvokeClosing(DialogResult::Cancel);
        Seconds(1.0f);
        // OpenMap instantiates a new map each time, so the old one goes first; `map` dangles until
        // the next round assigns it.
        platform::DestroyImmediate(&map->Object());
        Frames(1);
    }
}

TEST_F(MapRegionInfoTest, ADialogLeftUnbuiltOpensAndClosesWithoutMotion) {
    // Load is not called here, so the dialog reaches the pool without having been given a map or
    // region.
    MapRegionInfo& dialog = platform::SceneObject::Create(MapRegionInfo::ObjectName).AddComponent<MapRegionInfo>();
    const platform::WeakHandle<MapRegionInfo> alive(&dialog);
    DialogsPool::Current()->ShowDialog(dialog);
    Frames(2);
    EXPECT_FALSE(dialog.isOpening);
    BackKey();
    Frames(2);
    EXPECT_EQ(alive.Get(), nullptr);
}

TEST_F(MapRegionInfoTest, VisitAfterSwitchingAnswersPositiveWithTheRegionShownAndShrinksThePinAway) {
    PrepareWorld({0, 1, 6});
    OpenMap();
    MapRegionInfo& dialog = ShowInfo(0);
    const platform::WeakHandle<MapRegionInfo> alive(&dialog);
    Tap(WorldOf(dialog.RightArrow()->Object()));
    Seconds(0.6f);
    // Taken before the visit because the dialog is destroyed later; the pin may be read at 0.45 s,
    // while it shrinks, but not after the dialog is gone.
    KSpriteButton* pin = dialog.Pin();
    Tap(WorldOf(dialog.VisitButton()->Object()));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], DialogResult::Positive);
    // The fixture noted this region inside the close handler, when the dialog still existed.
    EXPECT_EQ(shownAtAnswer, &RegionAt(1));
    Seconds(0.45f);
    EXPECT_LT(pin->transform().LocalScale().x, 0.2f);
    Seconds(0.6f);
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_TRUE(MapPinOf(1).Object().ActiveSelf());
    Seconds(1.0f);
    EXPECT_NEAR(MapPinOf(1).transform().LocalScale().x, 1.0f, 1e-3f) << "flipped in again with its own kind";
}

TEST_F(MapRegionInfoTest, CloseItsPinAndTheBackKeyVisitNothingAndGiveThePinBackToTheMap) {
    struct Case {
        const char* what;
        DialogResult answer;
    };
    // Just the close button answers Negative; the other two ways out answer Cancel, and none
    // answers Positive.
    for (const Case& c : {Case{"close", DialogResult::Negative}, Case{"pin", DialogResult::Cancel},
                          Case{"back key", DialogResult::Cancel}}) {
        SCOPED_TRACE(c.what);
        // The fixture's list outlives a round, so without this the size check would fail from the
        // second case on.
        answers.clear();
        PrepareWorld({0, 1});
        OpenMap();
        MapRegionInfo& dialog = ShowInfo(1);
        const platform::WeakHandle<MapRegionInfo> alive(&dialog);
        const std::string what = c.what;
        if (what == "close") {
            Tap(WorldOf(dialog.CloseButton()->Object()));
        } else if (what == "pin") {
            Tap(WorldOf(dialog.Pin()->Object()));
        } else {
            BackKey();
        }
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.answer);
        Seconds(1.2f);
        EXPECT_EQ(alive.Get(), nullptr);
        EXPECT_TRUE(MapPinOf(1).Object().ActiveSelf());
        platform::DestroyImmediate(&map->Object());
        Frames(1);
    }
}

TEST_F(MapRegionInfoTest, TheConsulRowShowsSecurityAtHomeAndTheMayorsTurnsElsewhere) {
    struct Case {
        const char* what;
        int region;
        bool security;
        bool backShown;
        const char* icon;
        const char* count;
    };
    // The count "4" is the MayorLeft that PrepareWorld gives region 1.
    for (const Case& c : {Case{"home with security", 0, true, true, "Security", nullptr},
                          Case{"home without security or mayor", 0, false, false, nullptr, nullptr},
                          Case{"a region with a mayor", 1, false, true, "Mayor", "4"}}) {
        SCOPED_TRACE(c.what);
        PrepareWorld({0, 1});
        // Comes after PrepareWorld, which sets the flag to true, and before the dialog is built.
        Session().SecurityBought = c.security;
        OpenMap();
        MapRegionInfo& dialog = ShowInfo(c.region);
        EXPECT_EQ(dialog.ConsulBack()->Object().ActiveSelf(), c.backShown);
        if (c.icon != nullptr) {
            EXPECT_EQ(dialog.Consul()->SpriteName(), c.icon);
            ExpectColor(dialog.ConsulBack()->Color(),
                        std::string(c.icon) == "Security" ? Palette::SecurityButton : Palette::ButtonsBlue);
        }
        EXPECT_EQ(dialog.ConsulCount()->Object().ActiveSelf(), c.count != nullptr);
        if (c.count != nullptr) {
            EXPECT_EQ(dialog.ConsulCount()->Text(), c.count);
        }
        dialog.InvokeClosing(DialogResult::Cancel);
        Seconds(1.0f);
        platform::DestroyImmediate(&map->Object());
        Frames(1);
    }
}

TEST_F(MapRegionInfoTest, TheLastIncomeIsRedWithItsSignWhenLostNearBlackAtZeroAndGreenWithAPlusWhenEarned) {
    struct Case {
        int income;
        const char* text;
        platform::Color color;
    };
    PrepareWorld({0});
    OpenMap();
    MapRegionInfo& dialog = ShowInfo(0);
    for (const Case& c : {Case{-300, "-300", Palette::Red}, Case{0, "0", Palette::AlmostBlack},
                          Case{2500, "+2.500", Palette::MoneyGreen}}) {
        // One dialog serves all three cases: the income is changed under it and the label
        // refreshed by hand. 2500 becomes "+2.500", with a dot between thousands, while zero
        // carries no sign.
        RegionAt(0).LastIncome = c.income;
        dialog.UpdateIncomeValue();
        EXPECT_EQ(dialog.LastIncome()->Text(), c.text);
        ExpectColor(dialog.LastIncome()->Color(), c.color);
    }
}

}  // namespace
}  // namespace Alpha::test

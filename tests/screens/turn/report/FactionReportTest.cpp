/*
 * Tests a single report row on its own, showing a faction's reputation as crosses with a counter
 * of the change, and the war row that draws weapons instead. A row is built from a faction already
 * set up, then UpdateValue returns the new value at once while crosses, counter and panel catch up
 * over the following frames. Tests therefore run time before they look at the picture. The row
 * does not move the faction's own reputation here; the tests set it themselves. The difference
 * between points held before the report and points gained in it decides what a loss leaves behind.
 */
#include "core/world/Faction.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/turn/report/FactionReport.hpp"
#include "screens/turn/report/WarReport.hpp"
#include "tests/screens/turn/report/ReportTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KCounterText.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Alpha::test {
namespace {

class FactionReportTest : public ReportFixture {
protected:
    // A row of the home region's faction `id` set to `reputation`, centred on the screen.
    template <class Row = FactionReport>
    Row& MakeRow(int id, int reputation, int changes = 0, bool war = false) {
        // The id is used straight as an index into the region's factions, so it must be a valid
        // position there.
        std::shared_ptr<Faction> faction = Home().Factions[static_cast<std::size_t>(id)];
        if (war) {
            AtWar(*faction, reputation);
        } else {
            faction->SetReputation(reputation);
        }
        platform::SceneObject& object = platform::SceneObject::Create("Row");
        object.transform().SetPosition({320, 568, 0});
        Row& row = object.AddComponent<Row>();
        // Create comes last because the row draws its crosses, jail mark and badge from the
        // faction as it stands at that moment.
        row.Create(faction, Palette::LightGray, changes);
        return row;
    }

    // The height is local to the row and is only compared with an earlier reading, so tests need
    // not know where the panel rests.
    float PanelY(const FactionReport& row) const { return row.Panel()->transform().LocalPosition().y; }
    static int Count(const FactionReport& row) { return row.Counter()->Value(); }
};

TEST_F(FactionReportTest, ARiseFromNineToTwelveDropsOneCrossAndTwoGoldOnesAndLiftsThePanelOnce) {
    Player::RealPlayer().SetGreenCrossesTutorialEnabled(true);
    FactionReport& row = MakeRow(0, 9);
    ASSERT_EQ(row.Items.size(), 9u);
    const float before = PanelY(row);
    int done = 0;
    Home().Factions[0]->SetReputation(9);
    // The result, 9 + 3 = 12, is known at once, although no new cross has been drawn yet.
    EXPECT_EQ(row.UpdateValue(3, 0, 0, [&done] { ++done; }), 12);
    Seconds(0.3f);
    // Read after 0.3 s, when the lift is already complete. The same height is expected at the end,
    // so the second gold cross must not lift the panel again.
    const float lifted = PanelY(row) - before;
    EXPECT_GT(lifted, 0.0f);
    Seconds(2.0f);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(row.Items.size(), 12u);
    // Index 9 is the tenth point and still an ordinary gain in teal. Gold starts at the eleventh,
    // indexes 10 and 11.
    EXPECT_TRUE(SameRgb(row.Items[9]->Color(), Palette::Teal));
    EXPECT_TRUE(SameRgb(row.Items[10]->Color(), Palette::LightGreen));
    EXPECT_TRUE(SameRgb(row.Items[11]->Color(), Palette::LightGreen));
    EXPECT_FLOAT_EQ(PanelY(row) - before, lifted) << "the panel moves once";
    EXPECT_EQ(Count(row), 3);
    EXPECT_EQ(row.Changes, 3);
    EXPECT_EQ(row.Counter()->Text(), "+3");
    // Showing a gold cross uses up its lesson: the flag set at the start of the test is cleared by
    // the row.
    EXPECT_FALSE(Player::RealPlayer().GreenCrossesTutorialEnabled());
    EXPECT_GE(Played("Audio/SFX/reputation_grow_gold"), 1);
}

TEST_F(FactionReportTest, AFallFromTwelveLeavesGreyPlaceholdersAndAGainedGoldLineGoesWithThePanel) {
    FactionReport& held = MakeRow(0, 12);
    const float up = PanelY(held);
    Home().Factions[0]->SetReputation(12);
    held.UpdateValue(-3, 0, 0, {});
    Seconds(2.0f);
    // Points held before this report stay as grey places; the panel stays up.
    ASSERT_EQ(held.Items.size(), 12u);
    EXPECT_TRUE(SameRgb(held.Items[11]->Color(), Palette::MiddleGray));
    EXPECT_TRUE(SameRgb(held.Items[9]->Color(), Palette::MiddleGray));
    EXPECT_FLOAT_EQ(PanelY(held), up);
    EXPECT_EQ(Count(held), -3);
    EXPECT_TRUE(SameRgb(held.Counter()->Color(), Palette::Red));

    // Gained in this report and lost again: the crosses go and the panel comes down.
    FactionReport& gained = MakeRow(1, 9);
    const float flat = PanelY(gained);
    gained.UpdateValue(3, 0, 0, {});
    // The faction is brought up to 12 after the change has started, so the next change begins from
    // the raised value.
    Home().Factions[1]->SetReputation(12);
    Seconds(2.0f);
    int done = 0;
    gained.UpdateValue(-3, 0, 0, [&done] { ++done; });
    Home().Factions[1]->SetReputation(9);
    Seconds(2.0f);
    EXPECT_EQ(done, 1);
    // These three points came and went within the same report, so their crosses are removed, not
    // greyed. The changes add up to 0, which also turns the counter grey.
    EXPECT_EQ(gained.Items.size(), 9u);
    EXPECT_FLOAT_EQ(PanelY(gained), flat);
    EXPECT_EQ(Count(gained), 0);
    EXPECT_TRUE(SameRgb(gained.Counter()->Color(), Palette::Gray));
}

TEST_F(FactionReportTest, GreyPlacesAreRefilledBlackAndTheCounterComesBackThroughZero) {
    FactionReport& row = MakeRow(2, 5);
    row.UpdateValue(-3, 0, 0, {});
    Home().Factions[2]->SetReputation(2);
    Seconds(2.0f);
    ASSERT_NE(row.Warning(), nullptr) << "the danger zone shows its badge";
    // 5 - 3 leaves 2, which is in the danger zone: the crosses still held turn red, and the lost
    // places, up to index 4, are grey.
    EXPECT_TRUE(SameRgb(row.Items[0]->Color(), Palette::Red));
    EXPECT_TRUE(SameRgb(row.Items[4]->Color(), Palette::MiddleGray));

    row.UpdateValue(3, 0, 0, {});
    Home().Factions[2]->SetReputation(5);
    Seconds(2.5f);
    // The three grey places are filled again, so the row has 5 items and not 8. They come back
    // black and not teal, because regaining a point held before the report is no gain.
    ASSERT_EQ(row.Items.size(), 5u);
    for (KSprite* cross : row.Items) {
        EXPECT_TRUE(SameRgb(cross->Color(), platform::Color::Black()));
    }
    EXPECT_EQ(Count(row), 0);
    EXPECT_TRUE(SameRgb(row.Counter()->Color(), Palette::Gray));
    EXPECT_EQ(row.Warning(), nullptr);
}

TEST_F(FactionReportTest, NothingMovesAndTheCallbackRunsAtOnceWhenTheChangeIsCutOff) {
    struct Case {
        int reputation;
        int delta;
        bool jailed;
    };
    // A change is cut off at the lower end 0, at the upper end 20, for a jailed faction, and when
    // it is zero to begin with. In each case the reputation comes back unchanged.
    for (const Case c : {Case{0, -2, false}, Case{20, 3, false}, Case{6, 4, true}, Case{6, 0, false}}) {
        Faction& f = *Home().Factions[3];
        f.SetReputation(c.reputation);
        // -1 means not jailed. The value has to be set before MakeRow, since the row takes it up
        // when it is created.
        f.Jailed = c.jailed ? 2 : -1;
        FactionReport& row = MakeRow(3, c.reputation);
        const std::size_t crosses = row.Items.size();
        int done = 0;
        EXPECT_EQ(row.UpdateValue(c.delta, 0, 0, [&done] { ++done; }), c.reputation);
        // No frame has run yet, so the callback was called inside UpdateValue. A caller must be
        // ready for that and not count on a later frame.
        EXPECT_EQ(done, 1) << c.reputation << " " << c.delta;
        Seconds(1.0f);
        EXPECT_EQ(row.Items.size(), crosses);
        EXPECT_EQ(Count(row), 0);
        // Removed at once, so the next case does not start with an old row under the same name.
        platform::DestroyImmediate(&row.Object());
        f.Jailed = -1;
    }
}

TEST_F(FactionReportTest, AJailedRowIsGreyWithItsMarkAndTerm) {
    // Jailed without JustJailed: the mark is there from the start and the term is shown in full.
    Home().Factions[4]->Jailed = 3;
    FactionReport& row = MakeRow(4, 6);
    EXPECT_TRUE(SameRgb(row.Items[0]->Color(), Palette::MiddleGray));
    EXPECT_EQ(SpriteAt("Row/Icon/Icon"), "ReportJail");
    EXPECT_EQ(TextAt("Row/Warning/Counter"), "3");
}

TEST_F(FactionReportTest, AFreshJailingDropsItsMarkOnceWithTheTermLessThisTurn) {
    constexpr const char* JailSfx = "Audio/SFX/ui_faction_in_jail";
    Faction& faction = *Home().Factions[4];
    faction.Jailed = 3;
    faction.JustJailed = true;
    FactionReport& row = MakeRow(4, 6);
    EXPECT_FALSE(faction.JustJailed) << "the row took the flag";
    // Right after a jailing the row shows the term less the current turn, 3 - 1 = 2, while the
    // faction keeps its 3.
    EXPECT_EQ(TextAt("Row/Warning/Counter"), "2");
    EXPECT_EQ(ColorAt("Row/Icon/Icon").a, 0.0f) << "hidden until its drop";
    Seconds(0.9f);
    EXPECT_EQ(ColorAt("Row/Icon/Icon").a, 0.0f) << "the drop waits a second";
    EXPECT_EQ(Played(JailSfx), 0);
    // 2.1 s have passed in all: the one-second wait and the drop itself are both over, so the mark
    // is opaque and back at its normal size.
    Seconds(1.2f);
    EXPECT_EQ(ColorAt("Row/Icon/Icon").a, 1.0f);
    EXPECT_NEAR(Get("Row/Icon/Icon").transform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(Played(JailSfx), 1);
    platform::Destroy(&row.Object());
    // Destroy takes effect with the frame. Without it the paths below could still find the first
    // row.
    Frames(1);

    // The same faction's row again (the report reopened): the term as it stands, no drop.
    MakeRow(4, 6);
    EXPECT_EQ(TextAt("Row/Warning/Counter"), "3");
    EXPECT_EQ(ColorAt("Row/Icon/Icon").a, 1.0f);
    Seconds(2.0f);
    // The count is still the one from the first row: with the flag used up, a new row has no drop
    // to play.
    EXPECT_EQ(Played(JailSfx), 1);
}

TEST_F(FactionReportTest, ARowCreatedWithAChangeAnimatesItFromWhereItWas) {
    // The faction already stands at 8, and the change of 3 tells the row to start from 5. All
    // eight crosses exist from the beginning, but the counter waits at 0 until they are animated.
    // Index 5 is the first gained point, index 4 the last old one.
    FactionReport& row = MakeRow(5, 8, 3);
    EXPECT_EQ(row.Items.size(), 8u);
    EXPECT_EQ(Count(row), 0);
    Seconds(2.0f);
    EXPECT_EQ(Count(row), 3);
    EXPECT_TRUE(SameRgb(row.Items[5]->Color(), Palette::Teal));
    EXPECT_TRUE(SameRgb(row.Items[4]->Color(), platform::Color::Black()));
}

TEST_F(FactionReportTest, AWarRowDrawsRedWeaponsOverItsTrackAndNeverABadge) {
    WarReport& row = MakeRow<WarReport>(0, 3, 0, true);
    ASSERT_EQ(row.Items.size(), 3u);
    EXPECT_EQ(row.Items[0]->SpriteName(), "WarWeapon");
    EXPECT_TRUE(SameRgb(row.Items[0]->Color(), Palette::Red));
    EXPECT_NE(row.Camouflage(), nullptr);
    EXPECT_EQ(row.Warning(), nullptr);
    int track = 0;
    for (std::size_t i = 0; i < row.Panel()->transform().ChildCount(); ++i) {
        // The track is told apart from the weapons by colour alone: its places are white, the
        // weapons red. Every child of the panel must carry a sprite, as the result is used without
        // a check.
        if (SameRgb(row.Panel()->transform().GetChild(i).Object().GetComponent<KSprite>()->Color(),
                    platform::Color::White())) {
            ++track;
        }
    }
    EXPECT_EQ(track, 10);
    row.UpdateValue(2, 0, 0, {});
    Seconds(2.0f);
    ASSERT_EQ(row.Items.size(), 5u);
    EXPECT_TRUE(SameRgb(row.Items[4]->Color(), Palette::Red)) << "where a plain row would rise teal";
    // A fall to nothing would give a plain row its danger badge; a war row goes without one.
    row.UpdateValue(-5, 0, 0, {});
    Seconds(2.0f);
    EXPECT_EQ(row.Warning(), nullptr);
}

TEST_F(FactionReportTest, ARowDestroyedMidAnimationNeverHearsItsCallback) {
    FactionReport& row = MakeRow(1, 4);
    int done = 0;
    row.UpdateValue(5, 0, 0.2f, [&done] { ++done; });
    Seconds(0.4f);
    // The handle is taken while the row lives, because the reference itself may not be used after
    // the destruction.
    const platform::WeakHandle<FactionReport> handle(&row);
    platform::Destroy(&row.Object());
    // Long enough for the whole animation to have ended, so a callback that survived its row would
    // have run by now.
    Seconds(3.0f);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(done, 0);
}

TEST_F(FactionReportTest, PressingTurnsTheRowToTheNameAndReleasingBack) {
    FactionReport& row = MakeRow(2, 7);
    // The press lands on the row because MakeRow places it at this very point.
    Press({320, 568});
    Seconds(0.8f);
    EXPECT_TRUE(ActiveAt("Row/Name"));
    EXPECT_EQ(TextAt("Row/Name"), Home().Factions[2]->Name);
    EXPECT_FALSE(row.Panel()->ActiveSelf());
    EXPECT_TRUE(SameRgb(row.Color(), Palette::Teal));
    Release({320, 568});
    Seconds(0.8f);
    EXPECT_FALSE(ActiveAt("Row/Name"));
    EXPECT_TRUE(row.Panel()->ActiveSelf());
    // The row returns to the colour it was given in Create.
    EXPECT_TRUE(SameRgb(row.Color(), Palette::LightGray));
}

TEST(RepFormatterTest, SignsPositiveValuesOnly) {
    // The minus comes with the number itself, and zero stays bare.
    EXPECT_EQ(FactionReport::RepFormatter(0), "0");
    EXPECT_EQ(FactionReport::RepFormatter(-2), "-2");
    EXPECT_EQ(FactionReport::RepFormatter(3), "+3");
}

}  // namespace
}  // namespace Alpha::test

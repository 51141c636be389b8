/*
 * Opens the audience screen on a prepared region and checks where its buttons stand, which of them
 * can be pressed, and where a press leads. Each test changes factions or events first and calls
 * Open afterwards, so that loading already sees that state. Presses start folds and dialogs that
 * take time, so a check made right after a press looks at the lock, while one made after Seconds
 * looks at the finished change. The region management is plugged in through Gameplay's neighbours,
 * which belong to the class and not to one test, so the fixture sets them and clears them again.
 */
#include "core/profile/Player.hpp"
#include "core/world/FactionTrouble.hpp"
#include "core/world/RegionEvent.hpp"
#include "game/root/SceneController.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/audience/AudienceFactions.hpp"
#include "screens/gameplay/audience/FactionButton.hpp"
#include "screens/gameplay/audience/Splash.hpp"
#include "screens/gameplay/audience/SplashController.hpp"
#include "screens/gameplay/hud/ManageButton.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/turn/ManageRegion.hpp"
#include "tests/screens/gameplay/audience/AudienceTestSupport.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::test {
namespace {

class AudienceFactionsTest : public AudienceFixture {
protected:
    // The tutorials and hints are switched off in the shared player profile before a screen is
    // opened, so that no lesson gets between a press and its result.
    AudienceFactionsTest() {
        Player& player = Player::RealPlayer();
        player.SetAudienceTutorialStep(2);
        player.SetConstructionTutorialEnabled(false);
        player.SetManageHints(false);
        player.SetSecurityTutorialEnabled(false);
        player.SetMayorTutorialEnabled(false);
        GameplayNeighbours neighbours;
        // Builds a real ManageRegion as a child of the given parent. onClose is moved into Load,
        // which is how the audience screen learns that the overlay has closed. The cast gives the
        // lambda the return type KGUI*.
        neighbours.RegionManagement = [](platform::SceneObject& parent, platform::Vector3 at, Region& region,
                                         std::function<void()> onClose) {
            ManageRegion& manage = AddChildControl<ManageRegion>(parent, ManageRegion::ObjectName, {});
            manage.transform().SetPosition(at);
            manage.Load(region, std::move(onClose));
            return static_cast<KGUI*>(&manage);
        };
        Gameplay::SetNeighbours(std::move(neighbours));
        RegisterSplashAsset(engine.Resources());
    }
    // The neighbours are set on the class, so without this reset the lambda would still be
    // installed when the next fixture starts.
    ~AudienceFactionsTest() override { Gameplay::SetNeighbours({}); }

    // Looks a button up by faction number because Items() is in display order: Items()[0] is
    // Riches, whose number is 3. Throws when no button matches, as there is nothing a reference
    // could be bound to.
    static FactionButton& ButtonOf(const AudienceFactions& screen, int factionId) {
        for (FactionButton* button : screen.Items()) {
            if (button->Faction->Id == factionId) {
                return *button;
            }
        }
        throw std::logic_error("no button");
    }
    // Returns a reference so that tests can compare addresses: a state is identified by being the
    // very object that, for example, KButton::States::Disabled() returns.
    static const KButton::States& StateOf(const AudienceFactions& screen, int factionId) {
        return ButtonOf(screen, factionId).State();
    }
    // Adds up the values of the advances named "Tyrant", so the result covers all the screens
    // opened so far in the test, not just the latest one.
    int Tyrants() const {
        int n = 0;
        for (const auto& [name, value] : AchievementAdvances()) {
            n += name == "Tyrant" ? value : 0;
        }
        return n;
    }
};

TEST_F(AudienceFactionsTest, SixButtonsInTwoRowsOfThreeCentreLeftRight) {
    // Buttons stand 204 apart, and two rows lie 102 above and below the middle. Within a row of
    // three the order is centre, left, right, so index 1 is at x -204 and index 2 at x 204.
    const std::vector<platform::Vector3> six = AudienceFactions::Placement(6);
    const std::vector<platform::Vector3> expected{{0, 102, 0},  {-204, 102, 0},  {204, 102, 0},
                                                  {0, -102, 0}, {-204, -102, 0}, {204, -102, 0}};
    EXPECT_EQ(six, expected);
    // Three buttons make a single row, which sits at y 0.
    EXPECT_EQ(AudienceFactions::Placement(3), (std::vector<platform::Vector3>{{0, 0, 0}, {-204, 0, 0}, {204, 0, 0}}));
    // With five, the first button is at x -102, half a step left of the middle, so the first row
    // has no centre place.
    EXPECT_EQ(AudienceFactions::Placement(5)[0], (platform::Vector3{-102, 102, 0}));

    AudienceFactions& screen = Open();
    const std::vector<std::string> names{"Riches", "Police", "People", "Military", "RightDefenders", "Mafia"};
    ASSERT_EQ(screen.Items().size(), 6u);
    // Placement and the button list share their index: the third name, People, has to stand at the
    // third position, {204, 102, 0}.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(screen.Items()[i]->Object().Name(), names[i]);
        EXPECT_EQ(screen.Items()[i]->transform().LocalPosition(), expected[i]);
    }
    EXPECT_EQ(GameSession::Current()->State, GameSession::States::Audience);
}

TEST_F(AudienceFactionsTest, RecentAudiencesAndPrisonersAreBlockedAlsoAfterTheManagement) {
    Region& home = Home();
    // Police, Riches and Mafia get a recent audience and People a prison term, which leaves
    // Military (1) and RightDefenders (4) free to be pressed.
    for (int id : {0, 3, 5}) {
        home.NextAudience(home.Factions[static_cast<std::size_t>(id)]);
    }
    FactionOf(2).Jailed = 3;
    AudienceFactions& screen = Open();
    // Kept as a lambda because the same picture must hold twice: on the fresh screen and after the
    // management overlay has come and gone. For the jailed faction just the state is compared, not
    // the timer icon.
    auto expectBlocking = [&] {
        for (int id : {0, 3, 5}) {
            EXPECT_EQ(&StateOf(screen, id), &KButton::States::Disabled()) << id;
            EXPECT_EQ(ButtonOf(screen, id).Icon->SpriteName(), "AudienceTimer") << id;
        }
        EXPECT_EQ(&StateOf(screen, 2), &KButton::States::Disabled());
        EXPECT_EQ(&StateOf(screen, 1), &KButton::States::Normal());
        EXPECT_EQ(&StateOf(screen, 4), &KButton::States::Normal());
    };
    expectBlocking();

    screen.Manage()->InvokePress();
    // Gives the buttons time to fold away and the overlay time to appear; the faction buttons are
    // inactive while it is open.
    Seconds(2.5f);
    ASSERT_NE(screen.ManageControl(), nullptr);
    EXPECT_FALSE(ButtonOf(screen, 1).Object().ActiveSelf());
    screen.CloseManageControl();
    Seconds(2.5f);
    EXPECT_EQ(screen.ManageControl(), nullptr);
    EXPECT_TRUE(ButtonOf(screen, 1).Object().ActiveSelf());
    // Showing the buttons again must not reset blocked ones to Normal, so all the states are
    // compared once more, and the lock has to be released too.
    expectBlocking();
    EXPECT_FALSE(screen.IsLocked);
}

TEST_F(AudienceFactionsTest, TyrantCountsWhenEveryFactionIsHostile) {
    // Reputation 3 still counts as hostile, so with six factions at 3 the first opening advances
    // the achievement by one.
    for (int id = 0; id < 6; ++id) {
        FactionOf(id).SetReputation(3);
    }
    Open();
    EXPECT_EQ(Tyrants(), 1);
    // One faction at 4 is enough to break the condition. The sum therefore stays at 1 after the
    // second opening instead of growing to 2.
    FactionOf(4).SetReputation(4);
    Open();
    EXPECT_EQ(Tyrants(), 1);
}

TEST_F(AudienceFactionsTest, EventsAreAnnouncedOneDialogAfterAnotherAndRemovedAsTheyClose) {
    Region& home = Home();
    home.Events.emplace_back(RegionEvent::Types::Cataclysm, RegionEvent::WHOLE_REGION);
    home.Events.emplace_back(RegionEvent::Types::PlotWarning, 1);
    home.Events.emplace_back(RegionEvent::Types::Sabotage, 4);
    Open();
    DialogsPool& pool = *DialogsPool::Current();
    Dialog* first = pool.CurrentDialog();
    ASSERT_NE(first, nullptr);
    // Three events are waiting, yet the pool holds one dialog: the next is shown after the current
    // one has closed.
    EXPECT_EQ(pool.Count(), 1);
    // An event leaves the region when its dialog closes, not when it is shown. The cataclysm is
    // counted in the profile by then, and the list shrinks from 3 to 2.
    first->InvokeClosing(DialogResult::Positive);
    Seconds(1.5f);
    EXPECT_EQ(Player::RealPlayer().Cataclysms(), 1);
    ASSERT_EQ(home.Events.size(), 2u);
    EXPECT_EQ(home.Events[0].Type, RegionEvent::Types::PlotWarning);

    Dialog* second = pool.CurrentDialog();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    second->InvokeClosing(DialogResult::Positive);
    Seconds(1.5f);
    ASSERT_EQ(home.Events.size(), 1u);
    // The plot warning is what remains, so the sabotage went before it although it was added
    // later. Removal does not simply follow the order of the list.
    EXPECT_EQ(home.Events[0].Type, RegionEvent::Types::PlotWarning);
    EXPECT_EQ(Player::RealPlayer().Cataclysms(), 1);
}

TEST_F(AudienceFactionsTest, AFactionPressFoldsTheScreenIntoItsSplash) {
    AudienceFactions& screen = Open();
    FactionButton& police = ButtonOf(screen, 0);
    police.InvokePress();
    // No time has passed since the press: touch and screen must be locked at once, so that a
    // second press cannot start during the fold.
    EXPECT_FALSE(SceneController::Instance()->TouchEnabled());
    EXPECT_TRUE(screen.IsLocked);
    // By now the fold is over, the audience object is gone and the splash has taken its place, so
    // screen and police are not used after this line.
    Seconds(1.4f);
    EXPECT_FALSE(Exists(AudienceFactions::ObjectName));
    platform::SceneObject* splash = Find(Splash::ObjectName);
    ASSERT_NE(splash, nullptr);
    // The pressed button's emblem, grown big, carried over into the splash.
    EXPECT_EQ(splash->GetComponent<Splash>()->Icon()->SpriteName(), "PoliceBig");
    EXPECT_EQ(Played(AudienceFactions::FoldSfx), 1);
    EXPECT_EQ(AchievementAdvances().back(), (std::pair<std::string, int>{"Mediator", 1}));
}

TEST_F(AudienceFactionsTest, APlotAudienceShowsThePlotAndItsWord) {
    // The trouble is set before the screen opens. It changes the splash's emblem from the
    // faction's own to "Plot" and its header to "plot".
    FactionOf(5).ActiveTrouble = FactionTrouble(FactionTrouble::Types::Plot);
    AudienceFactions& screen = Open();
    FactionButton& mafia = ButtonOf(screen, 5);
    mafia.InvokePress();
    Seconds(1.4f);
    platform::SceneObject* splash = Find(Splash::ObjectName);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetComponent<Splash>()->Icon()->SpriteName(), "Plot");
    EXPECT_EQ(splash->GetComponent<Splash>()->Header->Text(), "plot");
    Frames(2);
    EXPECT_EQ(Played(AudienceFactions::PlotSfx), 1);
}

TEST_F(AudienceFactionsTest, TheBackKeyWaitsDuringAFoldAndClosesAnOpenOverlay) {
    AudienceFactions& screen = Open();
    screen.Manage()->InvokePress();
    // Pressed while the buttons are still folding, so it must be ignored: the overlay is there
    // after 2.5 seconds.
    BackKey();
    Seconds(2.5f);
    ASSERT_NE(screen.ManageControl(), nullptr);
    // With the overlay open the key closes just the overlay, and the audience screen stays.
    BackKey();
    Seconds(2.5f);
    EXPECT_EQ(screen.ManageControl(), nullptr);
    EXPECT_TRUE(Exists(AudienceFactions::ObjectName));
    // With nothing on top, the key now acts on the screen itself, which locks at once.
    BackKey();
    EXPECT_TRUE(screen.IsLocked);
}

}  // namespace
}  // namespace Alpha::test

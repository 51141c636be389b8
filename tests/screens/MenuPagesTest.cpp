/*
 * Drives the main menu's pages by taps, keys and simulated time, and checks what the player sees
 * and what changes in the profile and session. Most page tests go through OpenPage, which builds a
 * menu, waits, switches and waits again; pure rules such as the scenario order and the time format
 * are called directly. Profile values and saves are set before the page is opened. The comic, the
 * app profile and the achievements are static state, set up in the fixture's constructor and taken
 * down in its destructor.
 */
#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/Scenarios.hpp"
#include "core/storage/StorageOld.hpp"
#include "framework/core/application/AppProfile.hpp"
#include "framework/core/profile/GooglePlayAppProfile.hpp"
#include "game/root/AppDelegate.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/ManualClock.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/IScenarioComic.hpp"
#include "screens/shell/MMOptionsPage.hpp"
#include "screens/shell/MMPage.hpp"
#include "screens/shell/MMScenariosPage.hpp"
#include "screens/shell/MMStatisticPage.hpp"
#include "screens/shell/MainMenuController.hpp"
#include "screens/shell/ScenarioView.hpp"
#include "screens/shell/main_menu_assets.hpp"
#include "services/gamecenter/GameCenter.hpp"
#include "services/gamecenter/game/game_achievements.hpp"
#include "tests/screens/RecordedCardViews.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/StackPanel.hpp"
#include "ui/controls/TitledCounter.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Alpha::test {
namespace {

using Ostra::GameCenter::GameCenter;

// Records the comics asked for; the test ends them by hand.
class RecordingComic final : public IScenarioComic {
public:
    platform::SceneObject& Show(const Scenario& scenario, std::function<void()> onEnd) override {
        // Ids are kept in the order of the calls, so a comparison with {0} checks both which comic
        // was asked for and that it was asked for once.
        shown.push_back(scenario.Id);
        end = std::move(onEnd);
        // Made as a root object; it is the caller that puts it under its page, which the start
        // test checks through the path "Menu/MenuPage/Comix".
        return platform::SceneObject::Create("Comix");
    }
    std::vector<int> shown;
    // Empty until Show has run. Calling it before that throws std::bad_function_call.
    std::function<void()> end;
};

class MenuPagesTest : public Testing::ScreenFixture {
protected:
    MenuPagesTest() {
        Ostra::Application::AppProfile::ResetInstance();
        engine.Resources().Register<Ostra::Application::AppProfile>(Ostra::Application::AppProfile::ASSET_PATH,
                                                                    std::make_shared<Ostra::GooglePlayAppProfile>());
        RegisterMainMenu(engine.Resources(), engine.Scenes());
        MMPage::ResetFbState();
        // The reset comes before the registration; the other way round it would drop the
        // achievements just registered.
        GameCenter::ResetStatics();
        RegisterGameAchievements();
        MMScenariosPage::SetComic(&comic);
        // A step other than 0, so a reset of the progress shows up as a return to 0.
        Player::RealPlayer().SetAudienceTutorialStep(3);
    }
    ~MenuPagesTest() override {
        // The comic is a member of this fixture, so the page's static pointer to it is cleared
        // before the member is destroyed.
        MMScenariosPage::SetComic(nullptr);
        GameCenter::ResetStatics();
        Ostra::Application::AppProfile::ResetInstance();
    }

    // The menu, then the page slid in and settled.
    MMPage& OpenPage(MainMenuPages page) {
        // The scene owns the menu and this pointer only looks at it. A test that destroys the menu
        // must call OpenPage again before it uses the pointer.
        menu = &platform::SceneObject::Create("Menu").AddComponent<MainMenuController>();
        Seconds(1.0f);
        menu->SwithToPage(page);
        // Longer than a 0.5 s slide, so the page stands still and touch is back on when the test
        // gets it.
        Seconds(0.6f);
        return *menu->CurrentPage();
    }
    // The cast to a reference throws std::bad_cast if another kind of page is current, so a failed
    // switch stops the test here.
    MMScenariosPage& OpenScenarios() { return dynamic_cast<MMScenariosPage&>(OpenPage(MainMenuPages::Scenarios)); }
    static bool TouchOn() { return SceneController::Instance()->TouchEnabled(); }
    // Null while no dialog is open, which the reset test uses to tell asking from not asking.
    static Dialog* OpenDialog() { return DialogsPool::Current()->CurrentDialog(); }

    RecordingComic comic;
    RecordedCardViews cardViews;
    MainMenuController* menu = nullptr;
};

// The list begins with the follow card, whose id is -1, so an entry's index is its id plus one:
// Row(-1) is element 0 and Row(0) is element 1. Nothing checks the range. It returns the list's
// own element, not a copy, so its address can be compared.
const Scenario& Row(int id) {
    return Scenarios::All()[static_cast<std::size_t>(id + 1)];
}

// The page opens on the first scenario not yet won, or on the follow card when every one is.
TEST_F(MenuPagesTest, TheFirstEntryIsTheFirstScenarioNotWonElseTheFollowCard) {
    // The third row is the telling one: a win in scenario 1 does not hide the gap at 0. The last
    // row counts on these two wins being enough to finish the list.
    const struct {
        bool first, second;
        int shown;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 0}, {true, true, -1}};
    // Both flags are written on every pass, so a win from the row before cannot leak into the
    // next.
    for (const auto& c : cases) {
        Player::RealPlayer().SaveScenarioCompleded(0, c.first);
        Player::RealPlayer().SaveScenarioCompleded(1, c.second);
        EXPECT_EQ(MMScenariosPage::FirstEntry().Id, c.shown) << c.first << c.second;
    }
}

TEST(MenuScenarioOrder, TheArrowsWrapBothWaysThroughTheFollowCard) {
    // Ids run from -1 to the size less 2, because the follow card takes one place. With three
    // entries they are -1, 0 and 1, and `last` is 1.
    const int last = static_cast<int>(Scenarios::All().size()) - 2;
    EXPECT_EQ(MMScenariosPage::NextEntry(Row(-1)).Id, 0);
    EXPECT_EQ(MMScenariosPage::NextEntry(Row(0)).Id, 1);
    EXPECT_EQ(MMScenariosPage::NextEntry(Row(last)).Id, -1);
    EXPECT_EQ(MMScenariosPage::PreviousEntry(Row(-1)).Id, last);
    EXPECT_EQ(MMScenariosPage::PreviousEntry(Row(0)).Id, -1);
    EXPECT_EQ(MMScenariosPage::PreviousEntry(Row(1)).Id, 0);
}

// An arrow slides the panels for 0.5 s with touch and the back key off; the old panel goes,
// the new one stands at the screen centre.
TEST_F(MenuPagesTest, AnArrowSwapsThePanelWithTouchOffForTheSlide) {
    MMScenariosPage& page = OpenScenarios();
    ASSERT_EQ(page.Shown().Id, 0);
    // Kept for its address alone. The old panel is gone after the slide, so this must not be
    // dereferenced then.
    ScenarioView* old = page.View();
    TapObject("Menu/MenuPage/NextArrow");
    EXPECT_EQ(page.Shown().Id, 1);
    EXPECT_FALSE(TouchOn());
    BackKey();
    // The key gets a frame to be handled; otherwise the check would pass simply because nothing
    // had looked at it yet.
    Frames(1);
    EXPECT_FALSE(menu->InSwitch()) << "the back key waits for the panels";
    Seconds(0.6f);
    EXPECT_TRUE(TouchOn());
    EXPECT_NE(page.View(), old);
    EXPECT_FALSE(Exists("Menu/MenuPage/" + Row(0).Name()));
    EXPECT_TRUE(Exists("Menu/MenuPage/" + Row(1).Name()));
    const platform::Vector3 at = page.View()->transform().Position();
    EXPECT_NEAR(at.x, 320.0f, 0.01f);
    TapObject("Menu/MenuPage/PreviousArrow");
    Seconds(0.6f);
    EXPECT_EQ(page.Shown().Id, 0);
}

TEST_F(MenuPagesTest, TheFollowCardHasNoTaskButtonOrRewardAndAShorterBack) {
    Player::RealPlayer().SaveScenarioCompleded(0, true);
    Player::RealPlayer().SaveScenarioCompleded(1, true);
    MMScenariosPage& page = OpenScenarios();
    ScenarioView& view = *page.View();
    ASSERT_EQ(view.ShownScenario().Id, -1);
    EXPECT_EQ(view.Task(), nullptr);
    EXPECT_EQ(view.PlayButton(), nullptr);
    EXPECT_EQ(view.Reward(), nullptr);
    const std::string card = "Menu/MenuPage/" + Row(-1).Name();
    EXPECT_TRUE(Exists(card + "/Back/Panel/FbButton/Icon"));
    EXPECT_FALSE(Exists(card + "/Back/Panel/Art/Reward"));
    const float contents = Get(card + "/Back/Panel").GetComponent<StackPanel>()->Size().y;
    // The 40 taken off is the follow card's shorter back. Contents 500 high give 500 + 80 - 40 =
    // 540, plus the top and bottom margins.
    EXPECT_FLOAT_EQ(view.Size().y, contents + 2 * ScenarioView::TOP_BOTTON_MARGIN + 80 - 40);
}

// A scenario not won shows its reward card's face with five backs fanned behind it; a won
// one a single face-down card.
TEST_F(MenuPagesTest, TheRewardIsACardWithItsStackUntilWonThenOneBack) {
    for (const bool won : {false, true}) {
        Player::RealPlayer().SaveScenarioCompleded(0, won);
        Player::RealPlayer().SaveScenarioCompleded(1, true);
        // Loaded without a menu, so the paths below start at the scenario's own name.
        ScenarioView& view = ScenarioView::Load(Row(0), {}, false);
        const std::string art = view.ShownScenario().Name() + "/Back/Panel/Art";
        // The two checks go opposite ways. Reward() is the card view made through ICardViews and
        // exists before the win; the child named "Reward" is the single card shown after it.
        EXPECT_EQ(view.Reward() != nullptr, !won);
        EXPECT_EQ(Exists(art + "/Reward"), won);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Exists(art + "/" + std::to_string(i)), !won) << i;
        }
        if (!won) {
            EXPECT_EQ(cardViews.Views().back().Type, Row(0).Reward);
            // Children are numbered from 0, so "4" is the last of the five. Its place is local to
            // the parent: x is 224 - 25 = 199 and y is 25 - 35 = -10.
            const platform::Vector3 fourth = Get(art + "/4").transform().LocalPosition();
            EXPECT_NEAR(fourth.x, 224 - 25, 0.01f);
            EXPECT_NEAR(fourth.y, 25 - 35, 0.01f);
        }
        // Both passes use the same scenario and so the same paths. The frame lets the destruction
        // finish, or the second pass could find the first one's objects.
        platform::Destroy(&view.Object());
        Frames(1);
    }
}

// The start button disables itself: a second press starts nothing more. The comic's end
// makes the scenario's game current and asks for the gameplay scene.
TEST_F(MenuPagesTest, StartPressedTwicePlaysTheComicOnceAndItsEndStartsTheScenario) {
    MMScenariosPage& page = OpenScenarios();
    const std::string play = "Menu/MenuPage/" + Row(0).Name() + "/Back/Panel/Play";
    TapObject(play);
    // The pressed panel is still sliding out, so its button can still be found and hit; that it is
    // disabled is what stops a second comic.
    TapObject(play);
    EXPECT_EQ(comic.shown, std::vector<int>{0});
    EXPECT_TRUE(page.Starting());
    EXPECT_EQ(page.View(), nullptr) << "the panel is on its way out";
    EXPECT_EQ(page.NextArrow()->State(), KButton::States::Disabled());
    // Time for the panel to leave and the page to take on the scenario's name and the comic.
    Seconds(1.0f);
    EXPECT_EQ(page.Header->Text(), Row(0).Name());
    EXPECT_TRUE(Exists("Menu/MenuPage/Comix")) << "the comic plays on the page";
    BackKey();
    Frames(1);
    EXPECT_EQ(menu->CurrentPage(), &page) << "no way back while starting";

    platform::LogCapture log;
    // Ends the comic by hand. Up to here the page is only waiting, and there is no check on a
    // session before this call.
    comic.end();
    ASSERT_NE(GameSession::Current(), nullptr);
    // Compares addresses: the session must point at the list's own entry, not at an equal copy.
    EXPECT_EQ(GameSession::Current()->Scenario(), &Row(0));
}

TEST_F(MenuPagesTest, LeavingTheMenuMidSlideGivesTouchBack) {
    OpenScenarios();
    TapObject("Menu/MenuPage/NextArrow");
    // Two frames are well inside the 0.5 s slide. The assertion after them matters, as the last
    // check would prove nothing if touch had never gone off.
    Frames(2);
    ASSERT_FALSE(TouchOn());
    platform::Destroy(&menu->Object());
    Frames(1);
    EXPECT_TRUE(TouchOn());
}

TEST(MenuPlayTime, HoursGoOnPastADayAndMinutesAndSecondsKeepTwoDigits) {
    // Times are counted in ticks of 100 ns, ten million to the second.
    constexpr std::int64_t second = 10'000'000;
    // The fourth row is 90000 + 780 + 7 = 90787 seconds and one tick short of another; the
    // unfinished second is dropped, giving "25:13:07". A negative time shows as zero, not with a
    // minus sign.
    const struct {
        std::int64_t ticks;
        const char* text;
    } cases[] = {{0, "0:00:00"},
                 {59 * second, "0:00:59"},
                 {24 * 3600 * second, "24:00:00"},
                 {(25 * 3600 + 13 * 60 + 7) * second + 9'999'999, "25:13:07"},
                 {-5 * second, "0:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MMStatisticPage::FormatPlayTime(c.ticks), c.text) << c.ticks;
    }
}

// A fresh profile: every counter 0 but the best invasion (1) and the achievements (0 / n); the
// time row adds the running period to the stored time.
TEST_F(MenuPagesTest, AFreshProfilesStatistics) {
    platform::ManualClock clock;
    engine.Time().SetUtcClock(clock);
    constexpr std::int64_t second = 10'000'000;
    // The session began 787 seconds before the clock's present time. With the 25 stored hours the
    // first row must read 25:13:07.
    AppDelegate::SessionTicks = clock.UtcNowTicks() - (13 * 60 + 7) * second;
    Player::RealPlayer().SetInGameTicks(25 * 3600 * second);
    auto& page = dynamic_cast<MMStatisticPage&>(OpenPage(MainMenuPages::Statistic));
    const auto& rows = page.Items();
    // Rows are checked by index, so a row added or removed must fail here first. An assertion, as
    // the lines below would read past the end of a shorter list.
    ASSERT_EQ(rows.size(), 33u);
    EXPECT_EQ(rows[0]->Text(), "25:13:07");
    EXPECT_EQ(rows[1]->Text(), "1");
    // The total comes from the achievements registered in the constructor, so the row follows the
    // list when it grows.
    EXPECT_EQ(rows[8]->Text(), "0 / " + std::to_string(GameCenter::Achievements().Count()));
    for (std::size_t i = 2; i < rows.size(); ++i) {
        if (i != 8) {
            EXPECT_EQ(rows[i]->Text(), "0") << i;
        }
    }
    // Ties index 23 to the lost battles, the row the next test reads by number.
    EXPECT_EQ(rows[23]->Title()->Text(), LangLibrary::GetText("Stats.CardBattlesLoose"));
    EXPECT_TRUE(Exists("Menu/MenuPage/Scroll"));
}

TEST_F(MenuPagesTest, LostBattlesAreTheDifferenceAndMoneyRowsUseTheMoneyFormat) {
    Player& player = Player::RealPlayer();
    player.SetCardBattles(9);
    player.SetCardBattlesWon(4);
    player.SetTotalMoneyIncome(12'500'000);
    auto& page = dynamic_cast<MMStatisticPage&>(OpenPage(MainMenuPages::Statistic));
    // Nothing stores the losses: 9 battles less 4 won gives 5.
    EXPECT_EQ(page.Items()[23]->Text(), "5");
    // 12,500,000 is shown in whole millions with the half dropped, so 12 and not 13.
    EXPECT_EQ(page.Items()[4]->Text(), "12KK");
}

TEST_F(MenuPagesTest, TheAchievementsPageListsEveryAchievementWithThePlatformButtons) {
    OpenPage(MainMenuPages::Achievements);
    EXPECT_TRUE(Exists("Menu/MenuPage/achv"));
    EXPECT_TRUE(Exists("Menu/MenuPage/lb"));
    const auto* list = Get("Menu/MenuPage/Scroll").GetComponent<CarrouselListBox>();
    ASSERT_NE(list, nullptr);
    // Compared with the registry and not a fixed number, so new achievements need no change here.
    EXPECT_EQ(list->Count(), GameCenter::Achievements().Count());
    EXPECT_NEAR(Get("Menu/MenuPage/BackButton").transform().LocalPosition().x, 420.0f, 0.01f);
    // "ACHIEVEMENTS" in the header's own size would reach the phone's edges.
    EXPECT_LE(Get("Menu/MenuPage/Header").GetComponent<KText>()->Size().x, 0.9f * Help::ScreenSize().x);
}

TEST_F(MenuPagesTest, TheLinksCaptionsFitTheirLowButtons) {
    OpenPage(MainMenuPages::Options);
    for (const char* link : {"Menu/MenuPage/PrivacyPolicyButton", "Menu/MenuPage/TermsOfUseButton"}) {
        const auto* button = Get(link).GetComponent<KSlicedButton>();
        // The label may take four fifths of the height. A button 50 high allows a label of 40,
        // which leaves 5 above and 5 below when it is centred.
        EXPECT_LE(button->Label()->Size().y, 0.8f * button->Size().y) << link << ": room above and below";
    }
}

// The graphics button flips to its other look and cannot be pressed during the flip; twice
// comes back to the first look.
TEST_F(MenuPagesTest, TheGraphicsButtonTogglesWithAFlip) {
    OpenPage(MainMenuPages::Options);
    // This pointer is used across both flips, so the button must change its look in place and not
    // be replaced by another object.
    auto* quality = Get("Menu/MenuPage/QualityButton").GetComponent<KSlicedButton>();
    // The caption names the setting in force, not the one a press would bring: high graphics while
    // SimpleGraphic() is false.
    EXPECT_EQ(quality->Label()->Text(), LangLibrary::GetText("Settings.HighGraphic"));
    TapObject("Menu/MenuPage/QualityButton");
    // The setting changes with the press itself; the caption and sprite are checked after the flip
    // has ended.
    EXPECT_TRUE(Player::RealPlayer().SimpleGraphic());
    EXPECT_EQ(quality->State(), KButton::States::Disabled());
    TapObject("Menu/MenuPage/QualityButton");
    EXPECT_TRUE(Player::RealPlayer().SimpleGraphic()) << "ignored during the flip";
    Seconds(1.0f);
    EXPECT_EQ(quality->Label()->Text(), LangLibrary::GetText("Settings.SimpleGraphic"));
    EXPECT_EQ(quality->NormalSpritePath, "TransparentButton");
    EXPECT_EQ(quality->State(), KButton::States::Normal());
    TapObject("Menu/MenuPage/QualityButton");
    Seconds(1.0f);
    EXPECT_FALSE(Player::RealPlayer().SimpleGraphic());
    EXPECT_EQ(quality->Label()->Text(), LangLibrary::GetText("Settings.HighGraphic"));
}

TEST_F(MenuPagesTest, TheLinksKeepTheirEnglishCaptions) {
    OpenPage(MainMenuPages::Options);
    EXPECT_EQ(TextAt("Menu/MenuPage/PrivacyPolicyButton"), "Privacy Policy");
    EXPECT_EQ(TextAt("Menu/MenuPage/TermsOfUseButton"), "Terms of Use");
    // Unlike the two links, this caption comes from the language library and changes with the
    // language.
    EXPECT_EQ(TextAt("Menu/MenuPage/FbButton"), LangLibrary::GetText("Settings.Login"));
}

// The reset asks whenever a saved game would be lost, the campaign's included; the dialog's
// "yes" (its Negative answer) resets, anything else leaves all as it was. Without a save it
// resets at once.
TEST_F(MenuPagesTest, TheResetAsksWheneverASaveWouldBeLost) {
    enum class Save { None, Campaign, Scenario };
    const struct {
        Save save;
        // No answer means that no dialog may open at all; the test then skips the closing step.
        std::optional<DialogResult> answer;
        bool reset;
    } cases[] = {
        {Save::None, std::nullopt, true},
        {Save::Campaign, DialogResult::Negative, true},
        {Save::Campaign, DialogResult::Positive, false},
        {Save::Scenario, DialogResult::Negative, true},
        {Save::Scenario, DialogResult::Cancel, false},
    };
    for (const auto& c : cases) {
        // Both saves are deleted first, so a pass sees just the save it makes itself.
        StorageOld::Delete("session");
        StorageOld::Delete("scenario");
        if (c.save != Save::None) {
            // A null scenario makes it a campaign game. The session is saved but never made
            // current, so GameSession::Current() stays null until a reset starts a game.
            GameSession saved(c.save == Save::Scenario ? &Row(0) : nullptr);
            ASSERT_TRUE(saved.Save());
        }
        // Set again on each pass, because a reset in the pass before leaves it at 0.
        Player::RealPlayer().SetAudienceTutorialStep(3);
        auto& page = dynamic_cast<MMOptionsPage&>(OpenPage(MainMenuPages::Options));
        page.OnReset();
        Frames(2);
        EXPECT_EQ(OpenDialog() != nullptr, c.answer.has_value()) << static_cast<int>(c.save);
        if (c.answer) {
            ASSERT_NE(OpenDialog(), nullptr);
            // Closes with the answer directly instead of tapping a button, which also covers
            // Cancel. The second that follows lets the closing finish and the answer take effect.
            OpenDialog()->InvokeClosing(*c.answer);
            Seconds(1.0f);
        }
        // A reset leaves a new current session behind; a refusal leaves none.
        EXPECT_EQ(GameSession::Current() != nullptr, c.reset) << static_cast<int>(c.save);
        EXPECT_EQ(Player::RealPlayer().AudienceTutorialStep() == 0, c.reset) << "tutorials run again";
        // The next pass counts on no current session and on a single object named "Menu", so both
        // are cleared and a frame is run.
        GameSession::SetCurrent(nullptr);
        platform::Destroy(&menu->Object());
        Frames(1);
    }
}

}  // namespace
}  // namespace Alpha::test

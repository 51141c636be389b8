/*
 * Follows an achievement from the moment it is gained to the dialog that announces it, and checks
 * the list row that shows it locked or gained. Setting a value raises the game center's change
 * event, the fixture passes local completions on to the achievement dialogs, and the pool opens
 * them one at a time. The registered achievements and the event are static, so the fixture resets
 * them before and after each test. Dialogs and rows are also built directly where only their
 * contents matter.
 */
#include "core/LangLibrary.hpp"
#include "core/money_format.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/AchievementDialog.hpp"
#include "screens/shell/AchievementDialogs.hpp"
#include "screens/shell/AchievementView.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "services/gamecenter/GameCenter.hpp"
#include "services/gamecenter/game/Achievement.hpp"
#include "services/gamecenter/game/game_achievements.hpp"
#include "tests/screens/TutorialTestSupport.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SocialButton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using Ostra::GameCenter::DataSource;
using Ostra::GameCenter::GameCenter;
using Ostra::GameCenter::GcAchievement;

// The game's 42 achievements registered, their change event handed to the achievement
// dialogs for local completions, as the application delegate does.
class AchievementDialogTest : public TutorialTest {
protected:
    // The reset comes first, so that registration starts without achievements or handlers left by
    // an earlier test.
    AchievementDialogTest() {
        GameCenter::ResetStatics();
        RegisterGameAchievements();
        _token = GameCenter::AchievementChanged().Add([this](GcAchievement& achievement, DataSource source) {
            // Changes from other sources and mere progress open no dialog.
            if (source == DataSource::Local && achievement.Gained()) {
                dialogs.ShowAchievement(achievement);
            }
        });
    }
    // The handler captures this fixture and uses its dialogs member; it is removed in the
    // destructor body, which runs before the members are destroyed.
    ~AchievementDialogTest() override {
        GameCenter::AchievementChanged().Remove(_token);
        GameCenter::ResetStatics();
    }
    // An unknown name throws, so a misspelled test fails with that name and not on a null
    // reference.
    static Achievement& Named(const std::string& name) {
        for (const auto& achievement : GameCenter::Achievements()) {
            // Entries of another type fail the cast and are skipped.
            if (auto* game = dynamic_cast<Achievement*>(achievement.get()); game && game->Name() == name) {
                return *game;
            }
        }
        throw std::runtime_error("no achievement " + name);
    }
    // Null stands both for an empty screen and for an open dialog of another type.
    static AchievementDialog* Open() {
        return dynamic_cast<AchievementDialog*>(DialogsPool::Current()->CurrentDialog());
    }

    AchievementDialogs dialogs;

private:
    std::uint64_t _token = 0;
};

// One answer completing two achievements: their dialogs open one after the other.
TEST_F(AchievementDialogTest, TwoAchievementsGainedTogetherOpenOneAfterTheOther) {
    Named("Tyrant").SetValue(1);
    Named("Adored").SetValue(1);
    // No time has passed yet: the event is handled inside SetValue, so the first dialog is already
    // current.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->Text()->Text(), LangLibrary::GetText("Ach.Tyrant.Title"));
    // The open dialog is not counted; the 1 is the second achievement waiting its turn.
    EXPECT_EQ(DialogsPool::Current()->Count(), 1);
    Wait(1.0f);
    BackKey();
    Wait(1.0f);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->Text()->Text(), LangLibrary::GetText("Ach.Adored.Title"));
    EXPECT_EQ(DialogsPool::Current()->Count(), 0);
}

TEST_F(AchievementDialogTest, TheDialogShowsTheMedalTextsAndConfettiThatOutliveIt) {
    Achievement& rich = Named("RichMan");
    AchievementDialog& dialog = AchievementDialog::Show(rich, {});
    EXPECT_EQ(dialog.Object().Name(), AchievementDialog::ObjectName);
    EXPECT_EQ(dialog.Icon()->SpriteName(), "RichMan");
    EXPECT_EQ(dialog.Description()->Text(),
              "Earn " + Help::FormatMoney(10000000) + " in one game") << "the goal written as money";
    EXPECT_EQ(dialog.ShareButton()->Text(), LangLibrary::GetText(AchievementDialog::ShareKey));
    EXPECT_EQ(dialog.Size().x, 0.9f * 640.0f);
    DialogsPool::Current()->ShowDialog(dialog);
    // The sound starts with showing the dialog, before any time has passed.
    EXPECT_EQ(Played(AchievementDialog::OpenSound), 1);
    Wait(1.0f);
    ASSERT_NE(dialog.Confetti(), nullptr);
    // The handle lets the test see the confetti after its dialog has been destroyed.
    const platform::WeakHandle<platform::SceneObject> confetti(dialog.Confetti());
    EXPECT_EQ(confetti->Layer(), Dialog::LAYER);
    ScreenFixture::Tap(WorldOf(dialog.CloseButton()->Object()));
    Wait(0.6f);
    EXPECT_EQ(Find(AchievementDialog::ObjectName), nullptr);
    ASSERT_NE(confetti.Get(), nullptr);
    EXPECT_EQ(confetti->Layer(), 0) << "it goes on in the game's view";
}

TEST_F(AchievementDialogTest, SharingCapturesTheMedalAndTheTexts) {
    AchievementDialog& dialog = AchievementDialog::Show(Named("Tyrant"), {});
    DialogsPool::Current()->ShowDialog(dialog);
    Wait(1.0f);
    Screenshot();
    dialog.ShareButton()->InvokePress();
    EXPECT_TRUE(dialog.ShareButton()->Waiting());
    const platform::Rect rect = dialog.ScreenshotRect();
    // The capture starts at 64 + 2 = 66 and is 512 - 4 = 508 wide, so it keeps 2 units from both
    // edges of the middle 0.8 of the screen.
    EXPECT_FLOAT_EQ(rect.x, 0.1f * 640 + 2);
    EXPECT_FLOAT_EQ(rect.width, 0.8f * 640 - 4);
    // The icon's position is its centre, so half its height gives the upper edge.
    const float pictureTop = dialog.Icon()->transform().Position().y + dialog.Icon()->Size().y / 2;
    EXPECT_NEAR(rect.y + rect.height, pictureTop + 20, 0.01f) << "the rectangle's own formula";
    Frames(2);
    EXPECT_FALSE(dialog.ShareButton()->Waiting());
}

TEST_F(AchievementDialogTest, ALockedRowShowsTheLockWithItsRealTexts) {
    // The locked pass has to come first: the achievement is shared between the passes and stays
    // gained once its value reaches the maximum.
    for (const bool gained : {false, true}) {
        Achievement& rich = Named("Fabulously");
        if (gained) {
            rich.SetValue(rich.MaxValue());
        }
        AchievementView& row = platform::SceneObject::Create("Row").AddComponent<AchievementView>();
        row.Load(rich, {0.8f * 640, 0});
        EXPECT_EQ(row.Icon()->SpriteName(), gained ? "Fabulously" : "locked");
        EXPECT_EQ(row.Caption()->Text(), LangLibrary::GetText("Ach.Fabulously.Title"));
        EXPECT_EQ(row.Description()->Text(), "Earn 100KK in all");
        EXPECT_EQ(row.Size().x, 0.8f * 640);
        // The row's origin is its centre, so a width of 512 puts its left edge at -256, and the
        // icon must begin exactly there.
        const float left = -row.Size().x / 2;
        EXPECT_FLOAT_EQ(row.Icon()->transform().LocalPosition().x, left + row.Icon()->Size().x / 2);
        EXPECT_GT(row.Caption()->transform().LocalPosition().y, row.Description()->transform().LocalPosition().y);
    }
}

TEST_F(AchievementDialogTest, ARowsColourReachesItsPartsAsOpacityOnly) {
    AchievementView& row = platform::SceneObject::Create("Row").AddComponent<AchievementView>();
    row.Load(Named("Brain"));
    // Black at half opacity tells the two effects apart: the description and the icon stay white
    // and take only the 0.5.
    row.SetColor({0, 0, 0, 0.5f});
    EXPECT_EQ(row.Caption()->Color(), (platform::Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(row.Description()->Color(), (platform::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(row.Icon()->Color(), (platform::Color{1, 1, 1, 0.5f}));
    row.SetLayer(Dialog::LAYER);
    EXPECT_EQ(row.Caption()->Object().Layer(), Dialog::LAYER);
    AchievementView& bare = platform::SceneObject::Create("Bare").AddComponent<AchievementView>();
    // A row cannot load without an achievement to show, so the call without arguments must throw.
    EXPECT_THROW(bare.Load(), platform::NotSupportedError);
}

}  // namespace
}  // namespace Alpha::test

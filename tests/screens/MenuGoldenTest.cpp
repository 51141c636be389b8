/*
 * Brings up a start-up screen or menu page and compares its picture with a stored golden image, at
 * a phone and a tablet shape. Cases() pairs the screens with the shapes; the fixture's constructor
 * registers the assets and sets the static hooks, then the test body builds the chosen screen,
 * lets it settle, hides its texts and hands the picture over. The hooks are static and would
 * outlast a test, so the destructor unsets the delegate and resets the app profile. The waits
 * matter: a picture taken mid-slide would not match a settled one.
 */
#include "core/profile/Player.hpp"
#include "framework/core/application/AppProfile.hpp"
#include "framework/core/profile/GooglePlayAppProfile.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/IStartupDelegate.hpp"
#include "screens/shell/LoadingScreen.hpp"
#include "screens/shell/MMPage.hpp"
#include "screens/shell/MainMenuController.hpp"
#include "screens/shell/gdpr_asset.hpp"
#include "screens/shell/main_menu_assets.hpp"
#include "tests/screens/RecordedCardViews.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/controls/KSkewedSimpleButton.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Alpha::test {
namespace {

// Takes the loading screen's start-up calls and does nothing, so accepting the consent starts no
// game through it.
class SilentDelegate final : public IStartupDelegate {
public:
    void CreateHost() override {}
    void InitAndRun(bool) override {}
};

enum class Screen { Consent, Loading, GamePage, Scenarios, Statistics, Options };

struct GoldenCase {
    const char* name;
    Screen screen;
    Testing::ScreenShape shape;
};

// gtest finds this by argument-dependent lookup and prints a case as its screen and shape names
// instead of raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name << "_" << c.shape.name;
}

// The start-up screens and the menu's game page at phone and tablet shapes, text kept out.
class MenuGoldenTest : public Testing::ScreenFixture, public ::testing::WithParamInterface<GoldenCase> {
protected:
    MenuGoldenTest() : ScreenFixture(GetParam().shape) {
        Ostra::Application::AppProfile::ResetInstance();
        engine.Resources().Register<Ostra::Application::AppProfile>(Ostra::Application::AppProfile::ASSET_PATH,
                                                                    std::make_shared<Ostra::GooglePlayAppProfile>());
        RegisterGDPRAsset(engine.Resources());
        RegisterMainMenu(engine.Resources(), engine.Scenes());
        LoadingScreen::SetDelegate(&delegate);
        MMPage::ResetFbState();
    }
    // The body runs before the members are destroyed, so the loading screen lets go of `delegate`
    // while it still exists.
    ~MenuGoldenTest() override {
        LoadingScreen::SetDelegate(nullptr);
        Ostra::Application::AppProfile::ResetInstance();
    }

    SilentDelegate delegate;
    RecordedCardViews cardViews;
};

TEST_P(MenuGoldenTest, MatchesTheGoldenImage) {
    switch (GetParam().screen) {
    case Screen::Consent:
        platform::SceneObject::Create("SceneRoot").AddComponent<LoadingScreen>();
        break;
    case Screen::Loading:
        platform::SceneObject::Create("SceneRoot").AddComponent<LoadingScreen>();
        // The consent panel gets a frame to come up, as the tap needs its Accept button to be
        // there.
        Frames(1);
        TapObject("SceneRoot/GDPR/Content/Accept");
        break;
    case Screen::GamePage:
        Player::RealPlayer().SetAudienceTutorialStep(3);
        Player::RealPlayer().SetScenariosUnlockAnimation(false);
        platform::SceneObject::Create("SceneRoot").AddComponent<MainMenuController>();
        break;
    case Screen::Scenarios:
    case Screen::Statistics:
    case Screen::Options: {
        // The case labels above admit three screens, so the last arm can mean nothing but Options.
        const MainMenuPages page = GetParam().screen == Screen::Scenarios    ? MainMenuPages::Scenarios
                                   : GetParam().screen == Screen::Statistics ? MainMenuPages::Statistic
                                                                             : MainMenuPages::Options;
        Player::RealPlayer().SetAudienceTutorialStep(3);
        Player::RealPlayer().SetScenariosUnlockAnimation(false);
        auto& menu = platform::SceneObject::Create("SceneRoot").AddComponent<MainMenuController>();
        // The menu settles on its first page before it is told to switch; the wait after the
        // switch statement then covers the slide to the new page.
        Seconds(1.0f);
        menu.SwithToPage(page);
        break;
    }
    }
    Seconds(1.5f);
    // The big buttons' sheared captions are labels of their own.
    for (const char* button : {"SceneRoot/MenuPage/Campaign", "SceneRoot/MenuPage/Scenarios"}) {
        if (GetParam().screen == Screen::GamePage) {
            Get(button).GetComponent<KSkewedSimpleButton>()->SetText("");
        }
    }
    Frames(1);
    HideTexts();
    ExpectGolden(REGIME_GOLDEN_DIR, GetParam().name);
}

std::vector<GoldenCase> Cases() {
    std::vector<GoldenCase> cases;
    for (const Testing::ScreenShape& shape : {Testing::PhoneShape, Testing::TabletShape}) {
        cases.push_back({"consent", Screen::Consent, shape});
        cases.push_back({"loading", Screen::Loading, shape});
        cases.push_back({"game_page", Screen::GamePage, shape});
        cases.push_back({"scenarios_page", Screen::Scenarios, shape});
        cases.push_back({"statistics_page", Screen::Statistics, shape});
        cases.push_back({"options_page", Screen::Options, shape});
    }
    return cases;
}

// gtest wants unique test names. The screen's name comes up once per shape, so the shape's name is
// added to tell the two apart.
INSTANTIATE_TEST_SUITE_P(Menu, MenuGoldenTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name) + "_" + info.param.shape.name;
                         });

}  // namespace
}  // namespace Alpha::test

/*
 * Checks how the loading screen holds back the start-up: it has the host created first, then runs
 * the rest only once consent is on the profile, either from the saved file or from the dialog. The
 * recording delegate turns each call into a line of text with the state at that moment, so one
 * comparison of the list checks order, arguments and state together. The fixture installs the
 * delegate before a test adds the screen; tests that need a saved consent write the file before
 * that too.
 */
#include "core/GameConst.hpp"
#include "core/profile/Player.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/localization/Localization.hpp"
#include "platform/sprites/SpriteAssetPlatform.hpp"
#include "screens/shell/GDPRDialog.hpp"
#include "screens/shell/IStartupDelegate.hpp"
#include "screens/shell/LoadingScreen.hpp"
#include "screens/shell/gdpr_asset.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// Writes down each call with what the profile and the texts looked like at that moment.
class RecordingDelegate final : public IStartupDelegate {
public:
    void CreateHost() override {
        // The profile is looked at during the call, not afterwards; "not loaded" therefore proves
        // that the host comes before the profile is read.
        calls.push_back(std::string("host, profile ") + (Player::RealPlayer().IsLoaded() ? "loaded" : "not loaded"));
    }
    void InitAndRun(bool adsTrackingConsented) override {
        // Consent is read from the profile separately from the argument: the argument is about ad
        // tracking and can be false while the consent is on record.
        calls.push_back(std::string("run ") + (adsTrackingConsented ? "true" : "false") + ", language " +
                        platform::Localization::Instance().CurrentLanguage() + ", consent " +
                        (Player::RealPlayer().GDPRAccepted() ? "on record" : "missing"));
    }
    std::vector<std::string> calls;
};

class LoadingScreenTest : public Testing::ScreenFixture {
protected:
    LoadingScreenTest() {
        RegisterGDPRAsset(engine.Resources());
        LoadingScreen::SetDelegate(&delegate);
        engine.Application().SetUrlOpener([this](const std::string& url) { urls.push_back(url); });
    }
    // The screen holds a bare pointer to the delegate member. This body runs before the members
    // are destroyed, so the pointer is cleared in time.
    ~LoadingScreenTest() override { LoadingScreen::SetDelegate(nullptr); }

    void StartLoading() {
        platform::SceneObject::Create("Loading").AddComponent<LoadingScreen>();
        // Gives the new component its first frames, in which it creates the host and either asks
        // for consent or goes on.
        Frames(2);
    }
    // A profile file with the consent on record, and a fresh profile in memory to load it.
    static void SaveConsentedProfile() {
        Player::RealPlayer().LoadFromFile();
        Player::RealPlayer().SetGDPRAccepted(true);
        ASSERT_TRUE(Player::RealPlayer().SaveToFile(true));
        // With a new profile in memory, the consent can reach the screen only through the file.
        Player::SetRealPlayer(std::make_unique<Player>());
    }
    // The label stands for the whole backdrop: it exists only once the screen has got past the
    // consent.
    bool Backdrop() const { return Exists("Loading/Label"); }

    RecordingDelegate delegate;
    std::vector<std::string> urls;
};

// A system code is taken only if it equals a supported one in full; a missing, unknown or
// differently written code gives "en".
TEST(LoadingScreenLanguage, TheSystemLanguageWhenListedElseEnglish) {
    const std::vector<std::string> supported{"en", "ru", "zh-CNS"};
    const struct {
        std::optional<std::string> system;
        const char* chosen;
    } cases[] = {
        {"ru", "ru"}, {"zh-CNS", "zh-CNS"}, {"de", "en"}, {std::nullopt, "en"},
        {"RU", "en"},  // case-sensitive
        {"zh-CN", "en"},  // whole code
        {"", "en"},
    };
    for (const auto& c : cases) {
        // The printed value names the failing row; a row without a system language prints as
        // "(none)".
        EXPECT_EQ(LoadingScreen::ChooseLanguage(c.system, supported), c.chosen) << c.system.value_or("(none)");
    }
}

TEST_F(LoadingScreenTest, WithConsentOnRecordTheRedBackdropComesAtOnceAndTheStartUpRunsInOrder) {
    SaveConsentedProfile();
    StartLoading();
    EXPECT_FALSE(GDPRDialog::IsOpen());
    EXPECT_TRUE(Backdrop());
    EXPECT_EQ(TextAt("Loading/Label"), "Loading...");
    // The desktop refuses the advertising-identifier query: no tracking, answered at once.
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"host, profile not loaded", "run false, language en, consent on record"}));
}

TEST_F(LoadingScreenTest, OnlyTheFreeEditionSelectsTheFreeSpriteVariants) {
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free ? "free" : "paid");
        GameConst::SetIsFree(free);
        // Reset for each pass, so that the value read below comes from this pass's loading screen
        // and not from an earlier one.
        platform::SpriteAssetPlatform::Set({});
        StartLoading();
        EXPECT_EQ(platform::SpriteAssetPlatform::Current(), free ? "Free" : "");
        // Both passes use the name "Loading"; the first object must be gone before the next lookup
        // by that name.
        platform::Destroy(&Get("Loading"));
        Frames(1);
    }
    // Both settings are global and would otherwise carry over into later tests.
    GameConst::SetIsFree(false);
    platform::SpriteAssetPlatform::Set({});
}

TEST_F(LoadingScreenTest, AFirstRunWaitsOnTheConsentDialogWithNothingElseOnScreen) {
    StartLoading();
    ASSERT_TRUE(GDPRDialog::IsOpen());
    EXPECT_FALSE(Backdrop());
    // Only the host call has been made: the run call is still waiting for the answer.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"host, profile not loaded"}));
    EXPECT_TRUE(ActiveAt("Loading/GDPR/Content"));
    EXPECT_FALSE(ActiveAt("Loading/GDPR/Info"));
}

TEST_F(LoadingScreenTest, TheOptionsAndConfirmButtonsToggleThePanelsAndTheLinksOpenTheBrowser) {
    StartLoading();
    TapObject("Loading/GDPR/Content/PrivacyPolicy");
    TapObject("Loading/GDPR/Content/TermsOfUse");
    // Opening a link neither answers the dialog nor switches its panel, which the next check
    // confirms.
    EXPECT_EQ(urls, (std::vector<std::string>{GDPRDialog::PRIVACY_POLICY_URL, GDPRDialog::TERMS_OF_USE_URL}));
    EXPECT_TRUE(ActiveAt("Loading/GDPR/Content"));

    TapObject("Loading/GDPR/Content/Options");
    EXPECT_FALSE(ActiveAt("Loading/GDPR/Content"));
    EXPECT_TRUE(ActiveAt("Loading/GDPR/Info"));
    TapObject("Loading/GDPR/Info/Ok");
    EXPECT_TRUE(ActiveAt("Loading/GDPR/Content"));
    EXPECT_FALSE(ActiveAt("Loading/GDPR/Info"));
    // Ok only leads back to the first panel. Consent is given by Accept alone, so the start-up has
    // not moved on and the list still holds the one host call.
    EXPECT_FALSE(Player::RealPlayer().GDPRAccepted());
    EXPECT_EQ(delegate.calls.size(), 1u);
}

// The acceptance reaches the profile file at once: a run that ends before the next pause
// does not ask again.
TEST_F(LoadingScreenTest, AcceptingSavesTheConsentShowsTheBackdropAndContinuesTheStartUp) {
    StartLoading();
    TapObject("Loading/GDPR/Content/Accept");
    Frames(2);
    EXPECT_FALSE(GDPRDialog::IsOpen());
    EXPECT_FALSE(Exists("Loading/GDPR"));
    EXPECT_TRUE(Backdrop());
    // The same two lines as with a saved consent: accepting joins the normal path, and the consent
    // is already on the profile when the run call comes.
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"host, profile not loaded", "run false, language en, consent on record"}));

    // Throws away the profile in memory, so the check below reads what Accept wrote to the file.
    Player::SetRealPlayer(std::make_unique<Player>());
    Player::RealPlayer().LoadFromFile();
    EXPECT_TRUE(Player::RealPlayer().GDPRAccepted());
}

}  // namespace
}  // namespace Alpha::test

/*
 * Checks how the application profile is loaded from a JSON asset with a local file merged over it,
 * which typed views accept it, and what its records and store links answer. Tests of loading write
 * their own files with UseAssets, which also drops the loaded instance, so that the next access to
 * the profile reads them. The cast test registers ready-made profiles instead, the tests of the
 * switches and the identifier change the fixture's profile in place, and the last two build
 * profile objects directly. Access through the shared instance loads on demand, so files and log
 * captures must be in place before the first call.
 */
#include "framework/core/profile/AppProfile.hpp"

#include "FrameworkFixture.hpp"
#include "framework/core/profile/AmazonAppProfile.hpp"
#include "framework/core/profile/AndroidAppProfile.hpp"
#include "framework/core/profile/GooglePlayAppProfile.hpp"
#include "framework/core/profile/IosAppProfile.hpp"
#include "framework/core/profile/WindowsStandaloneAppProfile.hpp"
#include "framework/core/profile/WindowsSteamAppProfile.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "tests/support/ScratchPath.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <stdexcept>

namespace Ostra::testing {
namespace {

namespace fs = std::filesystem;

// The asset folder lives as long as the fixture object, which googletest makes anew for each test.
class AppProfileTest : public FrameworkFixture {
protected:
    // An asset folder of this test's own with the given files.
    void UseAssets(const std::vector<std::pair<std::string, std::string>>& files) {
        // The folder takes the running test's name, so calls of UseAssets within one test share a
        // folder.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const fs::path root = assets.Path() / test->name();
        // The folder is emptied first because one test calls this several times; a file of the
        // case before, such as a local settings file, would otherwise be merged into the next.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& [name, content] : files) {
            // The temporary stream closes at the end of the statement, so the content is on disk
            // before anything loads it.
            std::ofstream(root / name) << content;
        }
        // The null entry takes the place of a registered profile object, so that the load goes to
        // the files under the asset root.
        engine->Resources().Register<Application::AppProfile>(Application::AppProfile::ASSET_PATH, nullptr);
        engine->Resources().SetAssetRoot(root.string());
        // The bytes of an earlier case's asset would otherwise still be cached.
        engine->Resources().UnloadUnusedAssets();
        // A loaded profile is kept between calls. Without the reset, the next case would get the
        // profile of the case before instead of the files just written.
        Application::AppProfile::ResetInstance();
    }

    // Compares the whole text of the error. An exception that is no std::runtime_error passes
    // through and fails the test by itself. FAIL returns from the function, which is why the
    // checks sit in a void helper.
    static void ExpectNotFound() {
        try {
            Application::AppProfile::Instance();
            FAIL() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "AppProfile asset is not found");
        }
    }

    ::Testing::ScratchPath assets{"app_profile_assets"};
};

// Loads the asset the build has made, not one written here, so it fails when the built file no
// longer parses or names another class.
TEST_F(AppProfileTest, TheBuiltAssetIsAGooglePlayProfileWithoutKeys) {
    engine->Resources().Register<Application::AppProfile>(Application::AppProfile::ASSET_PATH, nullptr);
    engine->Resources().SetAssetRoot(REGIME_BUILT_ASSET_DIR);
    // The capture has to exist before the first access, since that is when the asset is loaded and
    // errors would be logged.
    platform::LogCapture log;
    GooglePlayAppProfile& loaded = AppProfile::GooglePlay();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
    EXPECT_EQ(loaded.ProductName, "Regime");
    EXPECT_FALSE(loaded.BundleId.empty());
    EXPECT_FALSE(loaded.ProductVersion.empty());
    EXPECT_TRUE(loaded.IsFree);
    EXPECT_TRUE(AppProfile::Appodeal().Enabled());
    // The expected link is put together from the loaded identifier, so the test does not depend on
    // its value.
    EXPECT_EQ(loaded.GetApplicationReviewPageUrl(AppUrlType::PlatformDefault, ""), "market://details?id=" + loaded.BundleId);
    // Comparing addresses shows that the Android view gives the same object as the Google Play
    // view, not a copy.
    EXPECT_EQ(&AppProfile::Android(), &loaded);
}

// The merge goes into nested objects. The local file gives only two keys of GameAnalytics, yet
// Supported keeps the asset's true, while the asset's empty GameKey gives way to the local one.
TEST_F(AppProfileTest, LocalSettingsAreMergedOverTheAsset) {
    UseAssets({
        {"AppProfile.json",
         R"({"class": "AmazonAppProfile", "ProductName": "Regime", "AmazonStandardIdentificationNumber": "B0001",
             "GameAnalytics": {"Supported": true, "GameKey": "", "SecretKey": ""},
             "Facebook": {"AppName": "Regime", "ReadPermissions": ["public_profile", 3, "email"],
                          "DefaultUserPictureSize": {"x": 64, "y": 32}}})"},
        {"AppProfile.local.json", R"({"GameAnalytics": {"GameKey": "game-key", "SecretKey": "secret"},
                                      "Facebook": {"AppId": "42"}})"},
    });
    AmazonAppProfile& loaded = AppProfile::Amazon();
    EXPECT_EQ(loaded.ProductName, "Regime");
    EXPECT_EQ(loaded.AmazonStandardIdentificationNumber, "B0001");
    EXPECT_TRUE(AppProfile::GameAnalytics().Supported());
    EXPECT_EQ(AppProfile::GameAnalytics().GameKey, "game-key");
    EXPECT_EQ(AppProfile::GameAnalytics().SecretKey, "secret");
    // AppId comes from the local file alone and AppName from the asset alone, so neither file
    // replaces the whole Facebook object.
    const FacebookExtension& facebook = AppProfile::Facebook();
    EXPECT_EQ(facebook.AppId, "42");
    EXPECT_EQ(facebook.AppName, "Regime");
    // The number 3 in the asset's list is dropped, not turned into text; the two strings around it
    // keep their order.
    EXPECT_EQ(facebook.ReadPermissions, (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_EQ(facebook.DefaultUserPictureSize, platform::Vector2(64.0f, 32.0f));
    // Neither file names this value, so the default of the record stays.
    EXPECT_EQ(facebook.LeadersTableSize, 4);
}

// The four causes end in the same exception text; only the logged message tells them apart, so
// each case names the part of the message it expects.
TEST_F(AppProfileTest, AMissingOrUnreadableAssetRaisesAtEveryUse) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* logged;
    } cases[] = {
        {"no asset", {}, "no asset 'AppProfile'"},
        {"not JSON", {{"AppProfile.json", "{\"class\": "}}, "is not valid JSON"},
        {"an array", {{"AppProfile.json", "[1]"}}, "is not a JSON object"},
        {"an unknown class", {{"AppProfile.json", R"({"class": "WindowsAppProfile"})"}}, "names no known profile class"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseAssets(c.files);
        // Made after UseAssets, so that it holds only what the loading attempts below log.
        platform::LogCapture log;
        ExpectNotFound();
        // The second call shows that a failed load leaves no half-made instance behind for later
        // callers.
        ExpectNotFound();
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.logged));
        // The extension records are reached through the same instance, so asking for one fails as
        // well.
        EXPECT_THROW(AppProfile::Appodeal(), std::runtime_error);
    }
    // A failure does not last: once a good asset is in place and the instance is reset, the
    // profile loads as usual.
    UseAssets({{"AppProfile.json", R"({"class": "IosAppProfile", "ProductAppleId": "123"})"}});
    EXPECT_EQ(AppProfile::Ios().ProductAppleId, "123");
}

// Each row gives one concrete class and the views that must take it. A Google Play profile passes
// as Android and as Google Play, but an Amazon profile passes only as Android and Amazon, since
// the two stores are siblings.
TEST_F(AppProfileTest, ViewsAcceptTheirClassAndItsSubclassesOnly) {
    using Maker = std::function<std::shared_ptr<Application::AppProfile>()>;
    const struct {
        const char* name;
        Maker make;
        // Android, GooglePlay, Amazon, Ios, Windows, WindowsStandalone, WindowsSteam
        std::vector<bool> accepted;
    } cases[] = {
        {"Android", [] { return std::make_shared<AndroidAppProfile>(); }, {true, false, false, false, false, false, false}},
        {"GooglePlay", [] { return std::make_shared<GooglePlayAppProfile>(); }, {true, true, false, false, false, false, false}},
        {"Amazon", [] { return std::make_shared<AmazonAppProfile>(); }, {true, false, true, false, false, false, false}},
        {"Ios", [] { return std::make_shared<IosAppProfile>(); }, {false, false, false, true, false, false, false}},
        {"WindowsStandalone", [] { return std::make_shared<WindowsStandaloneAppProfile>(); },
         {false, false, false, false, true, true, false}},
        {"WindowsSteam", [] { return std::make_shared<WindowsSteamAppProfile>(); },
         {false, false, false, false, true, false, true}},
    };
    // The order must match the columns of accepted, because one index is used for both. A new view
    // needs its place here and a value in every row.
    const std::vector<std::function<void()>> views = {
        [] { AppProfile::Android(); },           [] { AppProfile::GooglePlay(); }, [] { AppProfile::Amazon(); },
        [] { AppProfile::Ios(); },               [] { AppProfile::Windows(); },    [] { AppProfile::WindowsStandalone(); },
        [] { AppProfile::WindowsSteam(); },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterProfile(c.make());
        // The untyped access takes every class, so an error in the loop below comes from the cast
        // and not from a missing profile.
        EXPECT_NO_THROW(AppProfile::Instance());
        for (std::size_t view = 0; view < views.size(); ++view) {
            // The trace shows the column number, so a failure marked 6 concerns the WindowsSteam
            // view.
            SCOPED_TRACE(view);
            if (c.accepted[view]) {
                EXPECT_NO_THROW(views[view]());
            } else {
                EXPECT_THROW(views[view](), platform::InvalidCastError);
            }
        }
    }
}

// The second row makes the difference: supported but switched off, ads still answer enabled,
// because that record cannot be disabled, while games answer disabled. In the first row the switch
// is on, but without support both stay off.
TEST_F(AppProfileTest, EnabledFollowsSupportedAndTheSwitchOnlyWhereTheRecordCanBeDisabled) {
    AppodealExtension& ads = AppProfile::Appodeal();
    GameCenterExtension& games = AppProfile::GameCenter();
    const struct {
        bool supported;
        bool written;
        bool adsEnabled;
        bool gamesEnabled;
    } cases[] = {
        {false, true, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const auto& c : cases) {
        // Both inputs are written in each round because the records keep their state from one case
        // to the next.
        ads.SetSupported(c.supported);
        ads.SetEnabled(c.written);
        games.SetSupported(c.supported);
        games.SetEnabled(c.written);
        EXPECT_EQ(ads.Enabled(), c.adsEnabled);
        EXPECT_EQ(games.Enabled(), c.gamesEnabled);
    }
    EXPECT_FALSE(ads.CanDisable());
    EXPECT_TRUE(AppProfile::IMessageExtension().CanDisable());
}

// The identifier is 36 characters, lower-case hex digits in groups of 8, 4, 4, 4 and 12.
// regex_match needs the whole string to fit, so extra characters would fail too.
TEST_F(AppProfileTest, IdentifierIsMadeOnceAndNameFallsBackToIt) {
    const std::string first = profile->Identifier();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    // A second call must give the same text; one made afresh at each call would differ.
    EXPECT_EQ(profile->Identifier(), first);
    EXPECT_EQ(profile->GetNameOrIdentifier(), first);
    profile->SetName("Regime");
    EXPECT_EQ(profile->GetNameOrIdentifier(), "Regime");

    // The profile takes its time from the fixture's clock, so the stamp can be compared exactly.
    clock.Set(637'500'000'000'000'000);
    profile->ResetTimestamp();
    EXPECT_EQ(profile->Timestamp(), 637'500'000'000'000'000);
}

TEST_F(AppProfileTest, ANewWindowsProfileAsksForFullHdFullScreenAtTheNativeResolution) {
    const WindowsStandaloneAppProfile windows;
    EXPECT_EQ(windows.DefaultScreenWidth, 1920);
    EXPECT_EQ(windows.DefaultScreenHeight, 1080);
    EXPECT_TRUE(windows.DefaultIsFullScreen);
    EXPECT_TRUE(windows.DefaultIsNativeResolution);
    EXPECT_FALSE(windows.ForceToApplyResolution);
    // No link templates are set on a new profile, so the link is empty although an identifier is
    // given.
    EXPECT_TRUE(windows.GetApplicationPageUrl(AppUrlType::Http, "x").empty());
}

// The link type picks a template and the identifier replaces {0}. Google Play and Amazon use the
// app form by default, iOS the web form, and iOS does so even when an app link is asked for. In
// these cases only iOS uses the separate review form.
TEST_F(AppProfileTest, StoreLinksPutTheIdentifierIntoTheFormForTheLinkType) {
    const StoreLinkTemplates templates{"app://{0}", "https://store/{0}", "https://store/{0}/review"};
    GooglePlayAppProfile play;
    play.BundleId = "org.example";
    play.StoreLinks = templates;
    AmazonAppProfile amazon;
    amazon.AmazonStandardIdentificationNumber = "B01";
    amazon.StoreLinks = templates;
    IosAppProfile ios;
    ios.ProductAppleId = "777";
    ios.StoreLinks = templates;
    // An empty storeIdentifier means the profile's own one; a given one wins, so 888 replaces the
    // 777 of the iOS profile.
    const struct {
        const AppProfile* profile;
        AppUrlType type;
        const char* storeIdentifier;
        const char* page;
        const char* review;
    } cases[] = {
        {&play, AppUrlType::PlatformDefault, "", "app://org.example", "app://org.example"},
        {&play, AppUrlType::AppLink, "", "app://org.example", "app://org.example"},
        {&play, AppUrlType::Http, "", "https://store/org.example", "https://store/org.example"},
        {&play, AppUrlType::Http, "com.instagram.android", "https://store/com.instagram.android",
         "https://store/com.instagram.android"},
        {&amazon, AppUrlType::PlatformDefault, "", "app://B01", "app://B01"},
        {&ios, AppUrlType::PlatformDefault, "", "https://store/777", "https://store/777/review"},
        {&ios, AppUrlType::AppLink, "888", "https://store/888", "https://store/888/review"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(c.profile->GetApplicationPageUrl(c.type, c.storeIdentifier), c.page);
        EXPECT_EQ(c.profile->GetApplicationReviewPageUrl(c.type, c.storeIdentifier), c.review);
    }
    // Without templates there is nothing to fill in, and the answer is empty, not the bare
    // identifier.
    EXPECT_TRUE(GooglePlayAppProfile().GetApplicationPageUrl(AppUrlType::Http, "x").empty());
}

}  // namespace
}  // namespace Ostra::testing

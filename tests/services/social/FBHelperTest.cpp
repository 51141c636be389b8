/*
 * Exercises the static FBHelper on a fake SDK: login, token refresh, user data, pictures, logout
 * and the plug-in's start-up. Answers may take several frames, so the tests step the fixture or
 * use LoginAndWait before they look at results, and the SDK's counters and request list show what
 * was really sent. Helper, SDK and log outlive a single login, which is why the login cases reset
 * them and handlers on the static events are removed again.
 */
#include "services/social/FBHelper.hpp"

#include "framework/core/profile/FacebookExtension.hpp"
#include "platform/render/Texture.hpp"
#include "services/social/FacebookPlugin.hpp"
#include "tests/services/social/SocialFixture.hpp"

namespace Social::Testing {
namespace {

using Outcome = platform::sdk::FacebookSdk::LoginOutcome;

class FBHelperTest : public SocialFixture {};

TEST_F(FBHelperTest, LoginOutcomes) {
    struct Case {
        Outcome outcome;
        bool publish;
        FBResultCode code;
        bool userLoaded;
        bool loggedInAfter;
    };
    // When publishing is refused the whole login counts as cancelled: no user is loaded and no
    // session stays open.
    for (const Case& c : {Case{Outcome::Ok, false, FBResultCode::Ok, true, true},
                          Case{Outcome::Ok, true, FBResultCode::Ok, true, true},
                          Case{Outcome::Cancelled, false, FBResultCode::Cancelled, false, false},
                          Case{Outcome::Error, false, FBResultCode::UnknownError, false, false},
                          Case{Outcome::PublishRefused, true, FBResultCode::Cancelled, false, false}}) {
        // Packs both fields into one number: an outcome of 2 with publishing reads 21.
        SCOPED_TRACE(static_cast<int>(c.outcome) * 10 + c.publish);
        // The fixture is set up once for the whole loop, so each case has to drop what the one
        // before it left behind.
        platform::sdk::FacebookSdk::Reset();
        FBHelper::Reset();
        log.Clear();
        Sdk().NextLogin = c.outcome;
        FBHelper::ReadPermissions = {"public_profile", "user_friends"};
        if (c.publish) {
            FBHelper::PublishPermissions = {"publish_actions"};
        }
        std::vector<FBResultCode> raised;
        const auto token = FBHelper::LoggedIn.Add([&](const FBEventArgs& args) { raised.push_back(args.ResultCode); });
        const FBEventArgs outcome = LoginAndWait();
        // The handler writes to raised, which ends with this pass, so it must not stay on the
        // static event.
        FBHelper::LoggedIn.Remove(token);

        EXPECT_EQ(outcome.ResultCode, c.code);
        EXPECT_EQ(raised, std::vector<FBResultCode>{c.code});
        EXPECT_EQ(FBHelper::User() != nullptr, c.userLoaded);
        EXPECT_EQ(Sdk().IsLoggedIn(), c.loggedInAfter);
        if (c.userLoaded) {
            EXPECT_EQ(FBHelper::User()->Name, "Alex Player");
            // ASSERT stops here on a missing picture, before the next line would dereference it.
            ASSERT_NE(FBHelper::User()->Picture, nullptr);
            EXPECT_EQ(FBHelper::User()->Picture->Width(), 128);
        }
        EXPECT_EQ(log.Contains(platform::LogLevel::Warning, "ResultCode = Cancelled"), c.code == FBResultCode::Cancelled);
    }
}

TEST_F(FBHelperTest, ASecondLoginIsRefusedWithBusyAndTheFirstStillAnswers) {
    std::vector<std::string> answers;
    FBHelper::Login([&](const FBEventArgs& args) { answers.push_back("first " + args.ToString()); });
    FBHelper::Login([&](const FBEventArgs& args) { answers.push_back("second " + args.ToString()); });
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "FacebookHelper.Login(): you can't call tihs method twice"));
    // Only the refusal comes within the call; the first login needs frames to finish.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], "second FBEventArgs ResultCode = Busy, Message = Operation is already in progress");
    Step(20);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], "first FBEventArgs ResultCode = Ok, Message = ");
}

TEST_F(FBHelperTest, AlreadyLoggedInSkipsTheDialogAndReloadsTheUser) {
    LoginAndWait();
    // Kept to compare by identity: a reload has to put a new record in place, not hand back the
    // old one.
    const FBUserDataPtr first = FBHelper::User();
    const int dialogs = Sdk().LoginDialogs;
    const FBEventArgs again = LoginAndWait();
    EXPECT_EQ(again.ResultCode, FBResultCode::Ok);
    EXPECT_EQ(again.Message, "Already logged in");
    EXPECT_EQ(Sdk().LoginDialogs, dialogs);
    EXPECT_NE(FBHelper::User(), first);
}

TEST_F(FBHelperTest, AnExpiredTokenIsRefreshedAndTheRequestSentOnceMore) {
    for (const bool refreshFails : {false, true}) {
        SCOPED_TRACE(refreshFails);
        Sdk().SetLoggedIn(true);
        Sdk().Requests.clear();
        // Only one request meets the expired token. With a working refresh the list reads GET,
        // REFRESH, GET; with a failing one it stops at REFRESH and the caller gets the expiry
        // code.
        Sdk().TokenExpiresOnce = true;
        Sdk().RefreshFails = refreshFails;
        std::optional<FBEventArgs> outcome;
        FBHelper::RequestUserIdAndName("me", [&](const FBEventArgs& args, FBUserDataPtr) { outcome = args; });
        Step(10);
        ASSERT_TRUE(outcome.has_value());
        if (refreshFails) {
            EXPECT_EQ(outcome->ResultCode, FBResultCode::AccessTokenExpiredError);
            EXPECT_EQ(Sdk().Requests, (std::vector<std::string>{"GET me?fields=id,name", "REFRESH"}));
        } else {
            EXPECT_EQ(outcome->ResultCode, FBResultCode::Ok);
            EXPECT_EQ(Sdk().Requests,
                      (std::vector<std::string>{"GET me?fields=id,name", "REFRESH", "GET me?fields=id,name"}));
        }
        EXPECT_TRUE(log.Contains("Facebook REFRESH TOKEN: result = 'FBEventArgs ResultCode = "));
    }
}

TEST_F(FBHelperTest, UserDataAndLogout) {
    LoginAndWait();
    std::optional<FBEventArgs> atOnce;
    // No frame runs before the check, so a user already loaded has to be answered inside the call.
    FBHelper::LoadUserData(false, [&](const FBEventArgs& args) { atOnce = args; });
    ASSERT_TRUE(atOnce.has_value());
    EXPECT_EQ(atOnce->ResultCode, FBResultCode::Ok);

    // The record outlives a session that expires on its own.
    Sdk().SetLoggedIn(false);
    EXPECT_NE(FBHelper::User(), nullptr);

    int loggedOut = 0;
    const auto token = FBHelper::LoggedOut.Add([&] {
        ++loggedOut;
        // Handlers may still read the user; the record is cleared only after the event.
        EXPECT_NE(FBHelper::User(), nullptr);
    });
    FBHelper::Logout();
    FBHelper::LoggedOut.Remove(token);
    EXPECT_EQ(loggedOut, 1);
    EXPECT_EQ(FBHelper::User(), nullptr);
    EXPECT_EQ(FBHelper::Leaders(), nullptr);
}

TEST_F(FBHelperTest, PicturesAskForTheDefaultSizeWhenGivenNone) {
    Sdk().SetLoggedIn(true);
    std::shared_ptr<platform::Texture> picture;
    // The default is read at the call: this request keeps 128 although the default changes to 85
    // before a frame runs.
    FBHelper::RequestUserPicture("20001", 0, 0, "", [&](const FBEventArgs&, std::shared_ptr<platform::Texture> t) { picture = t; });
    FBHelper::DefaultUserPictureSize = {85.0f, 85.0f};
    FBHelper::RequestUserPicture("20002", -1, 0, "square", [](const FBEventArgs&, std::shared_ptr<platform::Texture>) {});
    Step(2);
    EXPECT_EQ(Sdk().Requests, (std::vector<std::string>{"GET 20001/picture height=128 width=128",
                                                        "GET 20002/picture height=85 type=square width=85"}));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 128);
}

TEST_F(FBHelperTest, PluginCopiesItsSettingsAndLoadsAUserStillLoggedIn) {
    Ostra::FacebookExtension settings;
    settings.ReadPermissions = {"public_profile"};
    settings.LeadersTableSize = -3;
    settings.DefaultUserPictureSize = {85.0f, 85.0f};
    Sdk().SetLoggedIn(true);
    // The plug-in is a temporary that is gone after this statement, so start-up work in later
    // frames cannot rely on it.
    FacebookPlugin(settings).Run();
    // A negative table size is raised to 0.
    EXPECT_EQ(FBHelper::LeadersMaxCount(), 0);
    EXPECT_EQ(FBHelper::ReadPermissions, settings.ReadPermissions);
    Step(20);
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_EQ(Sdk().ActivateAppCount, 1);
    ASSERT_NE(FBHelper::User(), nullptr);
    EXPECT_EQ(FBHelper::User()->Picture->Width(), 85);
    ASSERT_NE(FBHelper::Leaders(), nullptr);
    // With a maximum of 0 there is still a list, only an empty one.
    EXPECT_EQ(FBHelper::Leaders()->size(), 0u);
}

TEST_F(FBHelperTest, AFailedInitialisationFailsTheLogin) {
    Sdk().InitFails = true;
    // Login runs the initialisation itself, so its failure reaches the login callback as Failed.
    const FBEventArgs outcome = LoginAndWait();
    EXPECT_EQ(outcome.ResultCode, FBResultCode::Failed);
    EXPECT_EQ(outcome.Message, "Initialization failed");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to initialize Facebook SDK"));
}

}  // namespace
}  // namespace Social::Testing

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/CameraLayer2D.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "platform/gestures/ReleaseGesture.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/sdk/AdBannerView.hpp"
#include "platform/sdk/AdMediationSdk.hpp"
#include "platform/sdk/AdPlaceholderView.hpp"
#include "platform/sdk/ServicesView.hpp"
#include "platform/sdk/StandInNotice.hpp"
#include "platform/sdk/ad_overlay.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace platform::sdk {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 180;
constexpr int kHeight = 320;
constexpr Color32 kGame{40, 120, 60, 255};
constexpr Color32 kBackdrop{38, 38, 38, 255};
constexpr Color32 kStrip{217, 217, 217, 255};

// A headless window of 180 x 320 with the game's own camera clearing to green, the
// built fonts, and a mouse through a touch manager; the stand-in with short times.
class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() {
        engine.Time().SetFixedStep(0.25f);
        engine.Screen().SetSize(kWidth, kHeight);
        RegisterSdlAssets(engine.Resources());
        engine.Scenes().CreateScene("Game");
        SceneObject& eye = SceneObject::Create("GameCamera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.SetBackgroundColor(Color(kGame.r / 255.0f, kGame.g / 255.0f, kGame.b / 255.0f, 1.0f));
        touches = &eye.AddComponent<TouchManager>();
        mouse = &eye.AddComponent<MouseInput>();
        AdMediationSdk::Reset();
        Sdk().CachingDelay = 1ms;
        Sdk().InterstitialTime = 1000ms;
        Sdk().setAutoCache(AdMediationSdk::Interstitial | AdMediationSdk::Banner, true);
        Sdk().initialize("", AdMediationSdk::Interstitial | AdMediationSdk::Banner, true);
        Sdk().WaitUntilIdle();
    }
    ~AdOverlayTest() override { AdMediationSdk::Reset(); }

    static EngineOptions Options(MemoryFileSystem& files) {
        EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        options.assetRoot = REGIME_BUILT_ASSET_DIR;
        return options;
    }
    static AdMediationSdk& Sdk() { return AdMediationSdk::Instance(); }

    Image Frame(const char* name) {
        engine.Step();
        Image image = renderer.ReadScreenPixels({0, 0, kWidth, kHeight});
        if (const char* out = std::getenv("REGIME_SCREENSHOT_OUT")) {
            WritePng(image, std::string(out) + "/ad_" + name + ".png");
        }
        return image;
    }
    static ::testing::AssertionResult Near(Color32 actual, Color32 expected) {
        const auto off = [](int a, int b) { return std::abs(a - b) > 2; };
        if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
            return ::testing::AssertionFailure() << "pixel " << int(actual.r) << "," << int(actual.g) << ","
                                                 << int(actual.b) << " instead of " << int(expected.r) << ","
                                                 << int(expected.g) << "," << int(expected.b);
        }
        return ::testing::AssertionSuccess();
    }
    void Tap() {
        mouse->ButtonDown({90, 160});
        engine.Step();
        mouse->ButtonUp({90, 160});
        engine.Step();
        engine.Step();
    }

    SdlSession sdl;
    SdlSurfaceTarget target{kWidth, kHeight};
    MemoryFileSystem files;
    Engine engine{Options(files)};
    RenderSystem renderer{engine, target.Device()};
    TouchManager* touches = nullptr;
    MouseInput* mouse = nullptr;
};

// Rows are read from the top of the picture. The banner strip covers the bottom 50 rows
// (the top 50 for show type 16) and the game shows above it; a full-screen ad covers
// everything, banner included, and the banner is back when it has gone.
TEST_F(AdOverlayTest, TheBannerStripAndTheFullScreenAdDrawOverTheGame) {
    EXPECT_TRUE(Near(Frame("game").GetPixel(2, kHeight - 2), kGame));

    ASSERT_TRUE(Sdk().show(8, ""));
    const Image bottom = Frame("banner");
    EXPECT_TRUE(Near(bottom.GetPixel(2, kHeight - 2), kStrip));
    EXPECT_TRUE(Near(bottom.GetPixel(2, kHeight - AdBannerView::Height + 1), kStrip));
    EXPECT_TRUE(Near(bottom.GetPixel(2, kHeight - AdBannerView::Height - 2), kGame));
    EXPECT_TRUE(Near(bottom.GetPixel(2, 2), kGame));

    ASSERT_TRUE(Sdk().show(AdMediationSdk::Interstitial, ""));
    const Image full = Frame("interstitial");
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{kWidth - 3, kHeight - 3}, std::pair{2, kHeight - 2}}) {
        EXPECT_TRUE(Near(full.GetPixel(x, y), kBackdrop)) << x << ", " << y;
    }
    AdPlaceholderView* view = engine.Scenes().FindObject(AdPlaceholderView::VIEW_NAME)->GetComponent<AdPlaceholderView>();
    view->Close();
    engine.Step();

    ASSERT_TRUE(Sdk().show(16, ""));
    const Image top = Frame("banner_top");
    EXPECT_TRUE(Near(top.GetPixel(2, 2), kStrip));
    EXPECT_TRUE(Near(top.GetPixel(2, kHeight - 2), kGame));
    Sdk().hide(AdMediationSdk::Banner);
    EXPECT_EQ(AdBannerView::Current(), nullptr);
    EXPECT_TRUE(Near(Frame("hidden").GetPixel(2, 2), kGame));
}

// A full-screen ad that never closes cannot be tapped away while its time runs; after
// that a tap closes it.
TEST_F(AdOverlayTest, AnAdThatNeverClosesGoesWithATapAfterItsTime) {
    AdPlaceholderView::Open("Interstitial", 1.0, false);
    const auto up = [this] { return engine.Scenes().FindObject(AdPlaceholderView::VIEW_NAME) != nullptr; };
    Tap();
    EXPECT_TRUE(up()) << "no skipping";
    engine.Step();
    engine.Step();
    ASSERT_TRUE(up()) << "its time is up, but it does not close by itself";
    EXPECT_EQ(engine.Scenes().FindObject(AdPlaceholderView::VIEW_NAME)->GetComponent<AdPlaceholderView>()->Text(),
              "Advertisement\nInterstitial\n0");
    Tap();
    EXPECT_FALSE(up());
}

// A mouse click's press and release reach the game in one frame. The stand-in's full-screen
// views are the phone's own views over the game: such a click closes them (an ad once its
// time is up), and no click while they are up reaches the game's button under them.
TEST_F(AdOverlayTest, AQuickClickIsTheFullScreenViewsOwnAndNeverTheGames) {
    SceneObject& eye = *engine.Scenes().FindObject("GameCamera");
    eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
    eye.GetComponent<Camera>()->SetOrthographicSize(kHeight / 2.0f);
    touches->AddLayer(eye.AddComponent<CameraLayer2D>());
    SceneObject& button = SceneObject::Create("GameButton");
    button.AddComponent<BoxCollider2D>().SetSize({1000.0f, 1000.0f});
    int gamePresses = 0;
    button.AddComponent<ReleaseGesture>().StateChanged.Add([&](const GestureStateChange& change) {
        gamePresses += change.State == GestureState::Recognized ? 1 : 0;
    });
    const auto click = [this] {
        mouse->ButtonDown({90, 160});
        mouse->ButtonUp({90, 160});
        engine.Step();
        engine.Step();
    };
    click();
    ASSERT_EQ(gamePresses, 1) << "the game's button takes a click when nothing covers it";

    const auto shown = [this](const char* name) { return engine.Scenes().FindObject(name) != nullptr; };
    AdPlaceholderView::Open("Interstitial", 1.0, false);
    engine.Step();
    click();
    EXPECT_TRUE(shown(AdPlaceholderView::VIEW_NAME)) << "no skipping while its time runs";
    for (int i = 0; i < 4; ++i) {
        engine.Step();
    }
    click();
    EXPECT_FALSE(shown(AdPlaceholderView::VIEW_NAME));

    bool closed = false;
    ServicesView::Open("Achievements", {"first: 1"}, [&closed] { closed = true; });
    engine.Step();
    click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(shown(ServicesView::VIEW_NAME));
    EXPECT_EQ(gamePresses, 1) << "a click on a view went through to the game";
}

// Rows from the top: the notice's strip stands 12% of the height above the bottom, three
// line heights of its 24-pixel font high for two lines (94 rows), with the game around it;
// a second notice replaces the first, and it goes by itself after its time.
TEST_F(AdOverlayTest, TheStandInNoticeShowsOverTheGameForAWhile) {
    StandInNotice::Show("Saved\n/a.png");
    StandInNotice& notice = StandInNotice::Show("Saved\n/b.png");
    EXPECT_EQ(AdManager().FindChild(StandInNotice::VIEW_NAME), &notice.Object()) << "one notice at a time";
    EXPECT_EQ(StandInNotice::Current()->Text(), "Saved\n/b.png");
    const Image shown = Frame("notice");
    EXPECT_TRUE(Near(shown.GetPixel(2, kHeight - 40), kBackdrop));
    EXPECT_TRUE(Near(shown.GetPixel(2, kHeight - 130), kBackdrop));
    EXPECT_TRUE(Near(shown.GetPixel(2, kHeight - 36), kGame));
    EXPECT_TRUE(Near(shown.GetPixel(2, kHeight - 134), kGame));
    // The two lines stand either side of the strip's middle row (235).
    for (const int row : {220, 247}) {
        bool lettered = false;
        for (int x = 0; x < kWidth && !lettered; ++x) {
            lettered = shown.GetPixel(x, row).r > 200;
        }
        EXPECT_TRUE(lettered) << "white letters across row " << row;
    }

    // Its first frame was the one drawn; one frame short of its time it is still up.
    for (int step = 2; step < static_cast<int>(StandInNotice::Seconds / 0.25f); ++step) {
        engine.Step();
    }
    EXPECT_NE(StandInNotice::Current(), nullptr);
    engine.Step();
    engine.Step();
    EXPECT_EQ(StandInNotice::Current(), nullptr);
    EXPECT_TRUE(Near(Frame("notice_gone").GetPixel(2, kHeight - 85), kGame));
}

}  // namespace
}  // namespace platform::sdk

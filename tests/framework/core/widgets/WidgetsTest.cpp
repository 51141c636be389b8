/*
 * Drives the small widgets through the managers' frame loop: buttons by simulated mouse clicks,
 * and the shake detector, effects, scalers and colour changer by running frames. Input tests first
 * build a camera and touch manager whose coordinates match screen pixels, then click at pixel
 * positions. Time passes in frames of 0.25 s, so the frame counts in the tests stand for
 * durations. The cached style needs neither input nor frames.
 */
#include "framework/core/widgets/Button.hpp"
#include "framework/core/widgets/ButtonHandler.hpp"
#include "framework/core/widgets/ColliderAreaScaler.hpp"
#include "framework/core/widgets/GUICachedStyle.hpp"
#include "framework/core/widgets/GoodiesPuff.hpp"
#include "framework/core/widgets/ParticleHelper.hpp"
#include "framework/core/widgets/ShakeToAction.hpp"
#include "framework/core/widgets/SlicedScaler.hpp"
#include "framework/core/widgets/SpriteColorChanger.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/CameraLayer2D.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/sprites/SlicedSprite.hpp"
#include "tests/framework/core/ManagersFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostra::testing {
namespace {

class WidgetsTest : public ManagersFixture {
protected:
    // The shake detector is a process-wide singleton, and tests add listeners that capture their
    // locals. Resetting it before and after each test keeps those listeners from being called
    // later.
    WidgetsTest() { ShakeToAction::ResetInstance(); }
    ~WidgetsTest() override { ShakeToAction::ResetInstance(); }

    // A camera whose world units are the screen's pixels, with the touch manager and a mouse.
    platform::MouseInput& Touches() {
        platform::SceneObject& root = platform::SceneObject::Create("Input");
        auto& manager = root.AddComponent<platform::TouchManager>();
        auto& mouse = root.AddComponent<platform::MouseInput>();
        platform::SceneObject& cameraObject = platform::SceneObject::Create("Camera");
        // The orthographic size is half the visible height, so 568 shows 1136 units. With the
        // centre at (320, 568), the lower left corner of a 640 by 1136 screen falls on the world
        // origin.
        cameraObject.transform().SetPosition({320.0f, 568.0f, -10.0f});
        cameraObject.AddComponent<platform::Camera>().SetOrthographicSize(568.0f);
        manager.AddLayer(cameraObject.AddComponent<platform::CameraLayer2D>());
        return mouse;
    }

    void Click(platform::MouseInput& mouse, platform::Vector2 at) {
        mouse.ButtonDown(at);
        // A frame has to pass between press and release, so that the touch manager sees the button
        // held and then let go.
        Frames(1);
        mouse.ButtonUp(at);
        Frames(1);
    }

    std::vector<std::string> calls;
};

TEST_F(WidgetsTest, AButtonTapIsAPressOrARequirementFailure) {
    platform::MouseInput& mouse = Touches();
    RegisterClip("Sfx/press", 0.2f);
    platform::SceneObject& sound = platform::SceneObject::Create("Sound");
    // Only the effects source is given, as this test plays no music.
    sound.AddComponent<SoundManager>(SoundManager::Setup{platform::AudioMixer::CreateDefault(), nullptr, nullptr,
                                                         &sound.AddComponent<platform::AudioSource>()});
    platform::SceneObject& object = platform::SceneObject::Create("Button");
    object.transform().SetPosition({320.0f, 568.0f, 0.0f});
    Button& button = object.AddComponent<Button>();
    button.PressedSfx = "Sfx/press";
    auto& relay = object.AddComponent<ButtonHandler>();
    relay.OnPressed.Add([this] { calls.push_back("relay pressed"); });
    button.OnPressEffect.Add([this](Button*, const std::any&) { calls.push_back("press effect"); });
    button.OnReleaseEffect.Add([this](Button*, const std::any&) { calls.push_back("release effect"); });
    button.OnPressed.Add([this](Button*, const std::any&) { calls.push_back("pressed"); });
    button.OnRequirementFail.Add([this](Button*, const std::any&) { calls.push_back("refused"); });

    const auto* box = dynamic_cast<platform::BoxCollider2D*>(button.Collider.Get());
    ASSERT_NE(box, nullptr);
    // The collider is grown to at least 90 units a side and so reaches 45 from the centre, which
    // is why a click 40 units away still hits.
    EXPECT_GE(box->Size().x, 90.0f);
    EXPECT_GE(box->Size().y, 90.0f);
    EXPECT_TRUE(box->IsTrigger());

    Frames(1);
    // 40 pixels off centre: inside the grown touch area only.
    Click(mouse, {360.0f, 568.0f});
    // The relay listens from its creation, before the case's own handler.
    EXPECT_EQ(calls, (std::vector<std::string>{"press effect", "release effect", "relay pressed", "pressed"}));
    EXPECT_EQ(audio.FramesStarted("Sfx/press").size(), 1u);

    calls.clear();
    // The requirement is checked after both effects have run, so a refused tap looks like a normal
    // one but ends in OnRequirementFail.
    button.PressRequirement = [] { return false; };
    Click(mouse, {320.0f, 568.0f});
    EXPECT_EQ(calls, (std::vector<std::string>{"press effect", "release effect", "refused"}));
    // Passing false skips the requirement, which still answers false here.
    button.Press(false);
    EXPECT_EQ(calls.back(), "pressed");
}

TEST_F(WidgetsTest, AShakeIsDetectedOnceAndAgainAfterThePause) {
    ShakeToAction& shake = ShakeToAction::Instance();
    int shakes = 0;
    shake.Shaked.Add([&shakes] { ++shakes; });
    // Lets the filtered value settle before the jolt, because a shake is a difference from that
    // value.
    Frames(2);
    platform::Accelerometer::SetAcceleration({3.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(shakes, 1);
    // PauseTime is 2 s: eight frames of 0.25 s, the jolt still far from the filtered value.
    Frames(7);
    EXPECT_EQ(shakes, 1);
    Frames(2);
    EXPECT_EQ(shakes, 2);
    EXPECT_EQ(&ShakeToAction::Instance(), &shake);
}

TEST_F(WidgetsTest, AParticleHelperGoesAfterItsParticlesAndDelay) {
    platform::SceneObject& effect = platform::SceneObject::Create("Effect");
    auto& system = effect.AddComponent<platform::ParticleSystem>();
    system.SetPlayOnAwake(false);
    system.SetStartLifetime(0.5f);
    bool destroyed = false;
    effect.AddComponent<ParticleHelper>(0.5f, [&destroyed] { destroyed = true; });
    // The object deletes itself during the test. The weak handle then reads as null, where a plain
    // reference would dangle.
    const platform::WeakHandle<platform::SceneObject> handle = &effect;
    Frames(3);
    EXPECT_FALSE(destroyed) << "waits until its system has fired";
    // The particles live 0.5 s, which is two frames, and the helper's delay of 0.5 s takes two
    // more. After the first pair nothing may be destroyed yet, and after the second pair the
    // object must be gone.
    system.Emit(3);
    Frames(2);
    EXPECT_FALSE(destroyed);
    Frames(2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(WidgetsTest, APuffFliesToItsCatcherAndCompletes) {
    // The asset is registered before Invoke, which needs it to create the puff.
    GoodiesPuff::RegisterAsset(engine->Resources());
    platform::SceneObject& target = platform::SceneObject::Create("Target");
    target.transform().SetPosition({300.0f, 0.0f, 0.0f});
    int caught = 0;
    bool completed = false;
    GoodiesPuff* puff = GoodiesPuff::Invoke({0.0f, 0.0f, 0.0f}, target, 5, [&caught] { ++caught; }, nullptr, 8.0f,
                                            {100.0f, 100.0f}, [&completed] { completed = true; }, 100.0f, 1.0f,
                                            {0.0f, 0.0f}, {0.0f, 0.0f});
    ASSERT_NE(puff, nullptr);
    // The marker hangs on the target, not on the puff. The handle is taken now so that its removal
    // can be checked after the flight.
    const platform::WeakHandle<platform::SceneObject> marker = &puff->GravityMarker->Object();
    EXPECT_EQ(marker->Parent(), &target);
    Frames(4);
    // One second in, all five particles are alive and none has arrived. The puff itself is not
    // read again after this point.
    EXPECT_EQ(puff->ParticleSystem->ParticleCount(), 5);
    EXPECT_EQ(caught, 0);
    Frames(12);
    // The catch callback runs once per particle, the completion callback once for the whole puff.
    EXPECT_EQ(caught, 5);
    EXPECT_TRUE(completed);
    EXPECT_EQ(marker.Get(), nullptr);
}

TEST_F(WidgetsTest, AColliderAreaFollowsItsRectangleLessTheInsets) {
    platform::SceneObject& object = platform::SceneObject::Create("Area");
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetSizeDelta({200.0f, 100.0f});
    auto& box = object.AddComponent<platform::BoxCollider2D>();
    auto& scaler = object.AddComponent<ColliderAreaScaler>();
    scaler.SetLeft(10.0f);
    scaler.SetBottom(20.0f);
    scaler.SetRight(30.0f);
    scaler.SetTop(40.0f);
    Frames(1);
    // Width is 200 - 10 - 30 = 160 and height is 100 - 20 - 40 = 40. The centre moves by half the
    // difference of opposite insets: (10 - 30) / 2 = -10 across and (20 - 40) / 2 = -10 up.
    EXPECT_EQ(box.Size(), (platform::Vector2{160.0f, 40.0f}));
    EXPECT_EQ(box.Offset(), (platform::Vector2{-10.0f, -10.0f}));
    // The insets are kept when the rectangle changes, so a width of 300 gives 260.
    rect.SetSizeDelta({300.0f, 100.0f});
    Frames(1);
    EXPECT_EQ(box.Size(), (platform::Vector2{260.0f, 40.0f}));
}

TEST_F(WidgetsTest, ASlicedSpriteTakesItsRectangleSizeAndAColourIsDrivenEveryFrame) {
    platform::SceneObject& object = platform::SceneObject::Create("Panel");
    auto& rect = object.AddComponent<platform::RectTransform>();
    auto& sprite = object.AddComponent<platform::SlicedSprite>();
    sprite.SetScale({2.0f, 4.0f, 1.0f});
    object.AddComponent<SlicedScaler>();
    rect.SetSizeDelta({200.0f, 100.0f});
    // The rectangle is divided by the sprite's scale, so that the drawn size matches it: 200 / 2 =
    // 100 and 100 / 4 = 25. No frame has run since the resize, so the scaler reacts to the change
    // itself.
    EXPECT_EQ(sprite.Dimensions(), (platform::Vector2{100.0f, 25.0f}));

    auto& colour = object.AddComponent<SpriteColorChanger>();
    colour.Color = platform::Color{1.0f, 0.0f, 0.0f, 1.0f};
    Frames(1);
    EXPECT_EQ(sprite.Color(), colour.Color);
    // A colour set on the sprite directly lasts only until the next frame. Lasting changes have to
    // go through the changer's Color field.
    sprite.SetColor(platform::Color::White());
    Frames(1);
    EXPECT_EQ(sprite.Color(), colour.Color);
}

TEST_F(WidgetsTest, ACachedStyleIsBuiltOnce) {
    int built = 0;
    GUICachedStyle cached([&built] {
        ++built;
        return GUIStyle{"title", 24};
    });
    const GUIStyle& style = cached;
    EXPECT_EQ(style.fontSize, 24);
    // Equal addresses show that the conversion and GetStyle hand out the same stored object and
    // not copies.
    EXPECT_EQ(&cached.GetStyle(), &style);
    EXPECT_EQ(built, 1);
    // Without a builder the style has its default values.
    EXPECT_EQ(GUICachedStyle().GetStyle().fontSize, 0);
}

}  // namespace
}  // namespace Ostra::testing

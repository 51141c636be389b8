/*
 * Checks three card effects: flames that take a colour, a pointer whose ribbon runs to its arrow,
 * and a shine that removes itself after playing. Most objects are instantiated from scene assets,
 * so the tests also confirm that the assets have their parts connected. Frames are run by hand,
 * which lets a test look at an effect between two updates.
 */
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteAnimator.hpp"
#include "tests/ui/effects/EffectTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/effects/CardFlames.hpp"
#include "ui/effects/CardPointer.hpp"
#include "ui/effects/CardReflect.hpp"
#include "ui/meshes/CurveMesh.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

class CardEffectsTest : public EffectTest {
protected:
    platform::SceneObject& Spawn(const char* path) {
        return engine.Resources().Load<platform::SceneAsset>(path)->Instantiate();
    }
};

TEST_F(CardEffectsTest, FlamesTakeTheColourWithAGlowAtSevenTenths) {
    platform::SceneObject& object = Spawn("Particles/CardFlames");
    CardFlames& flames = *object.GetComponent<CardFlames>();
    ASSERT_NE(flames.Glow, nullptr);
    flames.SetColor(Palette::Red);
    EXPECT_EQ(flames.Glow->Color(), (platform::Color{Palette::Red.r, Palette::Red.g, Palette::Red.b, 0.7f}));
    const auto systems = object.GetComponentsInChildren<platform::ParticleSystem>(true);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(systems.empty());
    for (const platform::ParticleSystem* system : systems) {
        const platform::Gradient& gradient = system->ColorOverLifetime();
        EXPECT_FLOAT_EQ(gradient.Evaluate(0).a, 0.0f);
        // Opacity rises from 0 to 0.67 at 14% of a particle's life and is back at 0 at its end, so
        // particles neither appear nor vanish abruptly; the colour itself holds in between.
        EXPECT_FLOAT_EQ(gradient.Evaluate(0.14f).a, 0.67f);
        EXPECT_FLOAT_EQ(gradient.Evaluate(1).a, 0.0f);
        EXPECT_EQ(gradient.Evaluate(0.5f).r, Palette::Red.r);
    }

    // Without particle systems only the glow changes.
    platform::SceneObject& bare = platform::SceneObject::Create("Bare");
    CardFlames& glowOnly = bare.AddComponent<CardFlames>();
    glowOnly.Glow = &bare.AddComponent<platform::Sprite>();
    glowOnly.SetColor(Palette::MoneyGreen);
    EXPECT_FLOAT_EQ(glowOnly.Glow->Color().a, 0.7f);
}

TEST_F(CardEffectsTest, ThePointerRunsFromItsStartToTheArrowAndScrollsOnGameTime) {
    CardPointer& pointer = *Spawn("Prefabs/CardPointer").GetComponent<CardPointer>();
    ASSERT_NE(pointer.Arrow, nullptr);
    ASSERT_NE(pointer.Curve, nullptr);
    pointer.Arrow->transform().SetLocalPosition({300, 200, 0});
    // Moving the arrow does not count on a frame to refresh the curve; the test calls the update
    // itself.
    pointer.UpdateCurve();
    EXPECT_EQ(pointer.Curve->Point0(), platform::Vector2(0, 0));
    EXPECT_EQ(pointer.Curve->Point1(), platform::Vector2(300, 200));
    EXPECT_EQ(pointer.Curve->Vector0(), platform::Vector2(300, 200));
    // The two vectors are the arrow's offset and its negative, so each handle points toward the
    // opposite end.
    EXPECT_EQ(pointer.Curve->Vector1(), platform::Vector2(-300, -200));
    // All four control points on one line: the ribbon is straight.
    const platform::Vector2 middle = pointer.Curve->Interpolate(0.3f);
    // On the line to (300, 200), y is two thirds of x at any point.
    EXPECT_NEAR(middle.y, middle.x * 200.0f / 300.0f, 1e-3f);

    Frames(2);
    EXPECT_FLOAT_EQ(pointer.Curve->SegmentShift(), 0.5f);
    engine.Time().SetTimeScale(0);
    Frames(2);
    // With the time scale at 0 the frames still run but the ribbon stands still, so the scroll
    // follows scaled time.
    EXPECT_FLOAT_EQ(pointer.Curve->SegmentShift(), 0.5f);
}

TEST_F(CardEffectsTest, TheReflectionPlaysOnceAndDestroysItself) {
    platform::SceneObject& shine = Spawn("Prefabs/CardReflect");
    CardReflect& reflect = *shine.GetComponent<CardReflect>();
    ASSERT_NE(reflect.Animator, nullptr);
    // The weak handle turns null when the object is destroyed; the references shine and reflect
    // would dangle, so they are not used after the long run of frames.
    const platform::WeakHandle<platform::SceneObject> handle(shine);
    Frames(1);
    EXPECT_NE(handle.Get(), nullptr);
    // Holds with or without the clip in the asset: the animator plays exactly when the clip can be
    // found.
    EXPECT_EQ(reflect.Animator->IsPlaying(CardReflect::CLIP), reflect.Animator->FindClip(CardReflect::CLIP) != nullptr);
    Frames(20);
    EXPECT_EQ(handle.Get(), nullptr) << "six frames at 24 a second are over";
}

TEST_F(CardEffectsTest, AReflectionWithoutItsClipGoesOnItsSecondFrame) {
    platform::SceneObject& object = platform::SceneObject::Create("Shine");
    CardReflect& reflect = object.AddComponent<CardReflect>();
    reflect.Animator = &object.AddComponent<platform::SpriteAnimator>();
    const platform::WeakHandle<platform::SceneObject> handle(object);
    Frames(1);
    // The missing clip does not end the effect on its first frame; the object goes on the next, so
    // it cannot stay in the scene forever.
    EXPECT_NE(handle.Get(), nullptr);
    Frames(1);
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
}  // namespace Alpha::test

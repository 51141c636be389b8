/*
 * Runs the helpers that work on scene objects, assets and the device against the engine of the
 * toolkit fixture. Tests build small scenes with two empty component types and then check which
 * object or component a helper finds, changes or creates. Null, missing or unloaded input is tried
 * beside the normal case, since some helpers answer null and others throw. Changes that take
 * effect at the end of a frame show only after the test has run one.
 */
#include "framework/core/ComponentHelper.hpp"
#include "framework/core/ComponentWrapper.hpp"
#include "framework/core/DataAssetHelper.hpp"
#include "framework/core/DeviceHelper.hpp"
#include "framework/core/DialogShade.hpp"
#include "framework/core/DisplayNotch.hpp"
#include "framework/core/EngineClassesExtensions.hpp"
#include "framework/core/Haptic.hpp"
#include "framework/core/SceneAssetHelper.hpp"
#include "framework/core/iPhone.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/io/Log.hpp"
#include "tests/framework/core/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace Ostra::testing {
namespace {

class Marker : public platform::Component {};
class Other : public platform::Component {};

// The registry entry has the full type name, but the messages of the asset helper show only its
// last part, Tuning.
struct Tuning {
    static constexpr std::string_view TypeName = "Ostra::testing::Tuning";
    int level = 3;
};

using EngineHelpersTest = ToolkitFixture;

// Anchors at the corners with zero offsets make the child as large as its parent, here 200 by 80.
TEST_F(EngineHelpersTest, FillParentStretchesLayoutRectanglesOnly) {
    platform::SceneObject& parent = platform::SceneObject::Create("Parent");
    parent.AddComponent<platform::RectTransform>().SetSizeDelta({200.0f, 80.0f});
    platform::SceneObject& child = platform::SceneObject::Create("Child", &parent);
    auto& layout = child.AddComponent<platform::RectTransform>();
    // A scale other than 1 is set first, so that the reset by FillParent can be seen.
    child.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    EngineClassesExtensions::FillParent(child.transform());
    EXPECT_EQ(layout.AnchorMin(), platform::Vector2(0.0f, 0.0f));
    EXPECT_EQ(layout.AnchorMax(), platform::Vector2(1.0f, 1.0f));
    EXPECT_EQ(layout.OffsetMin(), platform::Vector2(0.0f, 0.0f));
    EXPECT_EQ(layout.OffsetMax(), platform::Vector2(0.0f, 0.0f));
    EXPECT_EQ(layout.Size(), platform::Vector2(200.0f, 80.0f));
    EXPECT_EQ(child.transform().LocalScale(), platform::Vector3(1.0f, 1.0f, 1.0f));

    // An object without a layout rectangle keeps its scale and is not given a rectangle either.
    platform::SceneObject& plain = platform::SceneObject::Create("Plain");
    plain.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    EngineClassesExtensions::FillParent(plain.transform());
    EXPECT_EQ(plain.transform().LocalScale(), platform::Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(plain.GetComponent<platform::RectTransform>(), nullptr);
}

TEST_F(EngineHelpersTest, RootComponentPrefersActiveObjectsOfTheSceneAndNeedsALoadedScene) {
    platform::Scene& scene = engine->Scenes().CreateScene("Dialog");
    platform::Scene& elsewhere = engine->Scenes().CreateScene("Elsewhere");
    // A match in another scene, which must never be the answer for the first one.
    platform::SceneObject::CreateIn(elsewhere, "Foreign").AddComponent<Marker>();
    platform::SceneObject& hidden = platform::SceneObject::CreateIn(scene, "Hidden");
    auto& inactive = hidden.AddComponent<Marker>();
    // Hidden but the only match, so it is still found.
    hidden.SetActive(false);
    EXPECT_EQ(EngineClassesExtensions::GetRootComponent<Marker>(&scene), &inactive);

    // Created after the hidden one and yet preferred, so being active counts for more than the
    // order of creation.
    auto& active = platform::SceneObject::CreateIn(scene, "Shown").AddComponent<Marker>();
    EXPECT_EQ(EngineClassesExtensions::GetRootComponent<Marker>(&scene), &active);
    EXPECT_EQ(EngineClassesExtensions::GetRootComponent<Other>(&scene), nullptr);
    EXPECT_EQ(EngineClassesExtensions::GetRootComponent<Marker>(nullptr), nullptr);
    (void)engine->Scenes().UnloadSceneAsync(scene);
    // No frame runs after the unload request, so the lookup must already refuse the scene at this
    // point.
    EXPECT_EQ(EngineClassesExtensions::GetRootComponent<Marker>(&scene), nullptr) << "a scene that is not loaded";
}

// The weak handle tells whether the object still exists: it holds right after the call and is
// empty once a frame has ended. Code may therefore still use the object for the rest of the frame
// in which it was destroyed.
TEST_F(EngineHelpersTest, SafeDestroyPassesOverNullAndDestroysAtTheEndOfTheFrame) {
    EngineClassesExtensions::SafeDestroy(nullptr);
    platform::SceneObject& object = platform::SceneObject::Create("Gone");
    platform::WeakHandle<platform::SceneObject> handle(object);
    EngineClassesExtensions::SafeDestroy(&object);
    EXPECT_TRUE(handle);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(EngineHelpersTest, SceneAssetCopiesAreAppendedUnderTheirParent) {
    // The asset is built with an offset, a scale of 3 and a child on layer 2, so that each value
    // the copy resets or keeps differs from the default.
    engine->Resources().RegisterSceneAsset("Prefabs/Badge", [](platform::SceneObject& object) {
        object.AddComponent<Marker>();
        object.transform().SetLocalPosition({5.0f, 5.0f, 5.0f});
        object.transform().SetLocalScale({3.0f, 3.0f, 3.0f});
        platform::SceneObject::Create("Icon", &object).SetLayer(2);
    });
    platform::SceneObject& parent = platform::SceneObject::Create("Panel");
    parent.SetLayer(8);

    Marker* marker = Helpers::SceneAssetHelper::LoadSceneAsset<Marker>("Prefabs/Badge", &parent);
    // An assertion that stops the test, because the pointer is followed on the next line.
    ASSERT_NE(marker, nullptr);
    platform::SceneObject& copy = marker->Object();
    EXPECT_EQ(copy.Parent(), &parent);
    // The copy's root takes the layer of its parent, 8.
    EXPECT_EQ(copy.Layer(), 8);
    EXPECT_EQ(copy.FindChild("Icon")->Layer(), 2) << "children keep their layer";
    EXPECT_EQ(copy.transform().LocalPosition(), platform::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(copy.transform().LocalScale(), platform::Vector3(1.0f, 1.0f, 1.0f));

    // This helper answers null for an unknown path, and null for a null asset below, so its
    // callers have to check.
    EXPECT_EQ(Helpers::SceneAssetHelper::LoadSceneAsset<Marker>("Prefabs/Missing", &parent), nullptr);
    EXPECT_EQ(Helpers::SceneAssetHelper::Instantiate(nullptr, &parent), nullptr);
    // The last argument, false, turns off taking over the parent's layer, so the copy stays on 0.
    // The pointer from get() is good for the call because the temporary owner lives until the end
    // of the statement.
    platform::SceneObject* kept =
        Helpers::SceneAssetHelper::Instantiate(engine->Resources().Load<platform::SceneAsset>("Prefabs/Badge").get(),
                                               &parent, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Layer(), 0);

    platform::SceneObject& loose = EngineClassesExtensions::Instantiate("Prefabs/Badge", &parent);
    EXPECT_EQ(loose.Parent(), &parent);
    // The version that answers a reference cannot report a missing asset by null, so it throws.
    EXPECT_THROW(EngineClassesExtensions::Instantiate("Prefabs/Missing"), platform::ArgumentError);
}

// The search can start from the component itself, from its object or from a sibling component, and
// gives the same marker each time.
TEST_F(EngineHelpersTest, ComponentHelperFindsTheComponentFromAnyEngineObject) {
    platform::SceneObject& object = platform::SceneObject::Create("Holder");
    auto& marker = object.AddComponent<Marker>();
    auto& other = object.AddComponent<Other>();
    EXPECT_EQ(Helpers::ComponentHelper::GetComponent<Marker>(&marker), &marker);
    EXPECT_EQ(Helpers::ComponentHelper::GetComponent<Marker>(&object), &marker);
    EXPECT_EQ(Helpers::ComponentHelper::GetComponent<Marker>(&other), &marker);
    // Both components fit the base type, and the one added first is the answer.
    EXPECT_EQ(Helpers::ComponentHelper::GetComponentInterface<platform::Component>(&object), &marker);
    EXPECT_EQ(Helpers::ComponentHelper::GetComponent<Marker>(nullptr), nullptr);
    // A scene is an engine object too, but it is neither a component nor a holder of one, so the
    // answer is null.
    EXPECT_EQ(Helpers::ComponentHelper::GetComponent<Marker>(engine->Scenes().ActiveScene()), nullptr);
}

// Despite the name LoadOrCreate, a missing asset raises an error and nothing is registered in its
// place. A found one is the registered object itself, shared and not copied.
TEST_F(EngineHelpersTest, DataAssetsAreLoadedByFolderAndNameAndNeverCreated) {
    auto tuning = std::make_shared<Tuning>();
    engine->Resources().Register<Tuning>("Settings/Tuning", tuning);
    platform::LogCapture log;
    EXPECT_EQ(Helpers::DataAssetHelper::LoadOrCreate<Tuning>("Settings", "Tuning"), tuning);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "An instance of Tuning was loaded."));
    try {
        Helpers::DataAssetHelper::LoadOrCreate<Tuning>("Settings", "Missing");
        FAIL() << "a missing asset must fail";
    } catch (const platform::FileNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Tuning not found at Settings/Missing");
    }
    EXPECT_EQ(engine->Resources().Load<Tuning>("Settings/Missing"), nullptr) << "nothing was created";
}

// Asking HasRectTransform changes nothing. The first call of rectTransform adds the layout
// rectangle and later calls return that same one, so the object never ends up with two.
TEST_F(EngineHelpersTest, ComponentWrapperConvertsToALayoutRectangleOnce) {
    class Wrapped : public ComponentWrapper {};
    platform::SceneObject& object = platform::SceneObject::Create("Wrapped");
    auto& wrapper = object.AddComponent<Wrapped>();
    EXPECT_EQ(&wrapper.transform(), &object.transform());
    EXPECT_FALSE(wrapper.HasRectTransform());
    platform::RectTransform& first = wrapper.rectTransform();
    EXPECT_TRUE(wrapper.HasRectTransform());
    EXPECT_EQ(&wrapper.rectTransform(), &first);
    EXPECT_EQ(object.GetComponents<platform::RectTransform>().size(), 1u);

    platform::SceneObject& laidOut = platform::SceneObject::Create("LaidOut");
    auto& existing = laidOut.AddComponent<platform::RectTransform>();
    // Here the rectangle was there before the wrapper, which must take it over instead of adding
    // its own.
    auto& second = laidOut.AddComponent<Wrapped>();
    EXPECT_TRUE(second.HasRectTransform());
    EXPECT_EQ(&second.rectTransform(), &existing);
}

TEST_F(EngineHelpersTest, NotchFollowsTheSafeAreaAndTheDeviceHasNoHapticsOrIdentifier) {
    engine->Screen().SetSize(640, 1136);
    EXPECT_FALSE(DisplayNotch::IsExist());
    EXPECT_FALSE(iPhone::IsIPhoneX());
    // The safe area is 44 units lower than the screen, 1092 of 1136, and that difference is what
    // counts as a notch. Before this line the area covered the whole screen, so both answers were
    // false.
    engine->Screen().SetSafeArea(platform::Rect{0.0f, 0.0f, 640.0f, 1136.0f - 44.0f});
    EXPECT_TRUE(DisplayNotch::IsExist());
    EXPECT_TRUE(iPhone::IsIPhoneX());

    EXPECT_FALSE(Haptic::IsAvailable());
    EXPECT_FALSE(iPhone::IsTapticAvailable());
    // The missing identifier is an empty optional, so callers can tell it from an identifier with
    // empty text.
    EXPECT_FALSE(Helpers::DeviceHelper::GetDeviceID().has_value());
    auto& haptic = platform::SceneObject::Create("Haptic").AddComponent<Haptic>();
    // With no haptics available, every call below, by object or static, has to return quietly; the
    // empty log shows that none of them warns or reports an error.
    platform::LogCapture log;
    haptic.DoNotificationHapticError();
    haptic.DoNotificationHapticSuccess();
    haptic.DoNotificationHapticWarning();
    haptic.DoLightImapactHaptic();
    haptic.DoMediumImapactHaptic();
    haptic.DoHeavyImapactHaptic();
    haptic.DoSelectionHaptic();
    Haptic::DoHaptic();
    Haptic::DoHaptic(Haptic::HapticForce::Heavy);
    Haptic::DoHaptic(Haptic::NotificationType::Warning);
    Haptic::DoFallbackHapticNope();
    EXPECT_TRUE(log.Entries().empty());
}

// Show and Hide answer true only when they change the state, so hiding a new shade or showing it
// twice gives false. A caller can use the answer to act once for each change.
TEST_F(EngineHelpersTest, DialogShadeAnswersWhetherItsFlagChanged) {
    auto& shade = platform::SceneObject::Create("Shade").AddComponent<DialogShade>();
    EXPECT_FALSE(shade.IsShown());
    EXPECT_FALSE(shade.Hide());
    EXPECT_TRUE(shade.Show());
    EXPECT_FALSE(shade.Show());
    EXPECT_TRUE(shade.IsShown());
    EXPECT_TRUE(shade.Hide());
    EXPECT_FALSE(shade.IsShown());
}

}  // namespace
}  // namespace Ostra::testing

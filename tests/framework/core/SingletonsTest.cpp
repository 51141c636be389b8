/*
 * Checks three kinds of singleton: one found or created in the scene, one copied from a scene
 * asset and one loaded as a data asset. Instance() finds or makes the object at the first call and
 * hands out the same one afterwards; once that object has been destroyed it answers null and makes
 * no new one. This state is static and outlives a test, so the fixture resets it at both ends. The
 * small classes here record their Init calls to show when the bases make them.
 */
#include "framework/core/AssetSingleton.hpp"
#include "framework/core/DataAssetSingleton.hpp"
#include "framework/core/SceneSingleton.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "tests/framework/core/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra::testing {
namespace {

class Counter : public SceneSingleton<Counter> {
public:
    static constexpr std::string_view TypeName = "Ostra::testing::Counter";
    // Holds one root name for each Init call, so its size tells how often Init ran and its content
    // on which object.
    std::vector<std::string> inits;

    void Init(platform::SceneObject& root) override { inits.push_back(root.Name()); }
};

struct HudPath : IAssetPath {
    std::string GetAssetPath() const override { return "Prefabs/Hud"; }
};

// The path comes from the second template argument, so the asset has to be registered under
// exactly that text.
class Hud : public AssetSingleton<Hud, HudPath> {
public:
    static constexpr std::string_view TypeName = "Ostra::testing::Hud";
    std::vector<std::string> inits;

    void Init(platform::SceneObject& root) override { inits.push_back(root.Name()); }
};

// Folder and name are joined with a slash, which gives "Settings/Tuning".
struct TuningPath : IDataAssetPath {
    std::string GetFolder() const override { return "Settings"; }
    std::string GetObjectName() const override { return "Tuning"; }
};

class Tuning : public DataAssetSingleton<Tuning, TuningPath> {
public:
    static constexpr std::string_view TypeName = "Ostra::testing::Tuning";
    int inits = 0;

    void Init() override { ++inits; }
};

// With no folder the slash remains, and the path becomes "/Loose".
struct RootFolderPath : IDataAssetPath {
    std::string GetFolder() const override { return ""; }
    std::string GetObjectName() const override { return "Loose"; }
};

class Loose : public DataAssetSingleton<Loose, RootFolderPath> {
public:
    static constexpr std::string_view TypeName = "Ostra::testing::Loose";
};

class SingletonsTest : public ToolkitFixture {
protected:
    // Resets before the test as well, in case something earlier in the process has used these
    // types. The destructor's reset runs before the base fixture is torn down.
    SingletonsTest() { Reset(); }
    ~SingletonsTest() override { Reset(); }

    static void Reset() {
        Counter::ResetSingleton();
        Hud::ResetSingleton();
        Tuning::ResetSingleton();
        Loose::ResetSingleton();
    }

    // Counts both scenes, because a singleton made by the base is persistent and would be missed
    // in the scene for new objects.
    std::size_t Roots() const { return engine->Scenes().PersistentScene().RootCount() + Scene().RootCount(); }
    platform::Scene& Scene() const { return engine->Scenes().SceneForNewObjects(); }
};

TEST_F(SingletonsTest, SceneSingletonIsCreatedOnceAndKeptAcrossScenes) {
    platform::LogCapture log;
    Counter* counter = Counter::Instance();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Object().Name(), "(singleton) Ostra::testing::Counter");
    EXPECT_TRUE(counter->Object().IsPersistent());
    EXPECT_EQ(counter->inits, std::vector<std::string>{"(singleton) Ostra::testing::Counter"});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "'(singleton) Ostra::testing::Counter' was created"));
    EXPECT_EQ(Counter::Instance(), counter);
    EXPECT_EQ(counter->inits.size(), 1u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(SingletonsTest, SceneSingletonAfterItsDestructionAnswersNoneSilently) {
    // The first call creates the singleton and its object is destroyed at once, so the roots are
    // counted without it. The log capture comes later and does not see the creation message.
    platform::DestroyImmediate(&Counter::Instance()->Object());
    const std::size_t roots = Roots();
    platform::LogCapture log;
    EXPECT_EQ(Counter::Instance(), nullptr);
    EXPECT_EQ(Roots(), roots) << "nothing created";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SingletonsTest, SceneSingletonTakesTheOneAlreadyInTheScene) {
    auto& placed = platform::SceneObject::Create("Placed").AddComponent<Counter>();
    platform::LogCapture log;
    EXPECT_EQ(Counter::Instance(), &placed);
    EXPECT_EQ(Counter::Instance(), &placed);
    // One entry after two calls: the second call returns the remembered object without searching
    // again.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Using instance already created: Placed"));
    EXPECT_FALSE(placed.Object().IsPersistent());
    EXPECT_TRUE(placed.inits.empty()) << "Init goes only to singletons the base creates";
}

TEST_F(SingletonsTest, TwoInTheSceneAnswerTheFirstWithAnError) {
    auto& first = platform::SceneObject::Create("First").AddComponent<Counter>();
    platform::SceneObject::Create("Second").AddComponent<Counter>();
    const std::size_t roots = Roots();
    platform::LogCapture log;
    EXPECT_EQ(Counter::Instance(), &first);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Something went really wrong  - there should never be more than 1 singleton! "
                             "Reopenning the scene might fix it."));
    // The surplus singleton is reported but left where it is, and no further object is made.
    EXPECT_EQ(Roots(), roots);
}

TEST_F(SingletonsTest, AssetSingletonIsACopyOfItsSceneAsset) {
    // The callback builds the asset's content on the object it is given; without a Hud component
    // there the copy would hold no singleton to return.
    engine->Resources().RegisterSceneAsset("Prefabs/Hud", [](platform::SceneObject& object) {
        object.AddComponent<Hud>();
    });
    Hud* hud = Hud::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->Object().Name(), "(singleton_p) Ostra::testing::Hud");
    EXPECT_TRUE(hud->Object().IsPersistent());
    EXPECT_EQ(hud->inits, std::vector<std::string>{"(singleton_p) Ostra::testing::Hud"});
    EXPECT_EQ(Hud::Instance(), hud);

    // From here on hud points at a destroyed object and must not be used. Unlike the scene
    // singleton, this one logs a warning when it is asked for again.
    platform::DestroyImmediate(&hud->Object());
    platform::LogCapture log;
    EXPECT_EQ(Hud::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "Instance 'Hud' already destroyed on application quit. Won't create again - returning null."));
}

TEST_F(SingletonsTest, AssetSingletonWithoutItsAssetLogsThePathAndFails) {
    platform::LogCapture log;
    // The path is logged as well as the error thrown, so the log names the asset that was not
    // found.
    EXPECT_THROW(Hud::Instance(), platform::ArgumentError);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Error! Resource not found by path: 'Prefabs/Hud'"));
}

TEST_F(SingletonsTest, AssetSingletonTakesAPlacedOneWithItsOwnWording) {
    auto& placed = platform::SceneObject::Create("PlacedHud").AddComponent<Hud>();
    platform::SceneObject::Create("SecondHud").AddComponent<Hud>();
    platform::LogCapture log;
    EXPECT_EQ(Hud::Instance(), &placed);
    // Differs from the scene singleton's message by a single space before the dash, so the two
    // texts must not be merged.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Something went really wrong - there should never be more than 1 singleton!"));
}

TEST_F(SingletonsTest, DataAssetSingletonLoadsOnceAndInitialises) {
    // The test shares ownership, so the object can still be read after the singleton has let go of
    // it. Two calls of Instance lead to one Init.
    auto tuning = std::make_shared<Tuning>();
    engine->Resources().Register<Tuning>("Settings/Tuning", tuning);
    EXPECT_EQ(Tuning::Instance(), tuning.get());
    EXPECT_EQ(Tuning::Instance(), tuning.get());
    EXPECT_EQ(tuning->inits, 1);

    Tuning::DestroyInstance();
    platform::LogCapture log;
    // The asset is still registered, yet it is not loaded a second time after DestroyInstance.
    EXPECT_EQ(Tuning::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Instance 'Tuning' already destroyed on application quit."));
}

TEST_F(SingletonsTest, DataAssetSingletonWithAnEmptyFolderStillTriesTheSlashPath) {
    platform::LogCapture log;
    try {
        // The empty folder is logged as an error but does not stop the lookup, which goes on to
        // "/Loose" and fails there because nothing is registered yet.
        Loose::Instance();
        FAIL() << "a missing data asset must fail";
    } catch (const platform::FileNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Loose not found at /Loose");
    }
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "path is null or empty"));

    // A failed load does not count as a destroyed instance: once the asset is registered, the next
    // call finds it.
    auto loose = std::make_shared<Loose>();
    engine->Resources().Register<Loose>("/Loose", loose);
    EXPECT_EQ(Loose::Instance(), loose.get());
}

}  // namespace
}  // namespace Ostra::testing

/*
 * Covers object pools from the bare container up to controllers that hold one pool per key. A pool
 * makes items in steps and hands them out last in, first out. An asset pool makes them by copying
 * a template under a container, and a controller wraps pools with setup, hooks and logged errors.
 * Tests tell copies apart by the number in their name, and let a frame pass after clearing before
 * they look at the container's children.
 */
#include "framework/core/pools/AssetPool.hpp"
#include "framework/core/pools/AssetPoolController.hpp"
#include "framework/core/pools/MultitypedListInitAssetPoolController.hpp"
#include "framework/core/pools/MultitypedSimpleListInitAssetPoolController.hpp"
#include "framework/core/pools/Pool.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "tests/framework/core/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostra::testing {
namespace {

using namespace Ostra::Collections::Pools;

// Items are the numbers 1, 2, 3 and so on, so a value tells when it was made.
class CountingPool : public Pool<int> {
public:
    using Pool<int>::Pool;
    int made = 0;

protected:
    std::optional<int> createItem() override { return ++made; }
    void destroyItem(int) override {}
};

class Coin : public platform::Component {};

// The key lets a keyed controller find the right pool when an item is released without naming one.
class Gem : public platform::Component, public Collections::ICollectionKeyProvider<std::string> {
public:
    explicit Gem(std::string key) : _key(std::move(key)) {}
    std::string CollectionKey() const override { return _key; }

private:
    std::string _key;
};

class Ruby : public Gem {
public:
    Ruby() : Gem("ruby") {}
};
class Pearl : public Gem {
public:
    Pearl() : Gem("pearl") {}
};

class PoolsTest : public ToolkitFixture {
protected:
    // Builds a template whose copies carry a T. The arguments are captured by value because the
    // asset runs the lambda for later copies, after this call has returned.
    template <class T, class... Args>
    std::shared_ptr<const platform::SceneAsset> Template(const std::string& name, Args... args) {
        return std::make_shared<platform::SceneAsset>(
            name, [args...](platform::SceneObject& object) { object.AddComponent<T>(args...); });
    }

    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (const platform::SceneObject* child : container->Children()) {
            names.push_back(child->Name());
        }
        return names;
    }

    platform::SceneObject* container = &platform::SceneObject::Create("Container");
    // Captures from the start of the test, so warning counts include everything logged so far.
    platform::LogCapture log;
};

TEST_F(PoolsTest, APoolGrowsByItsStepAndHandsOutTheLastReleasedFirst) {
    CountingPool pool(3);
    int created = 0;
    pool.OnCreate.Add([&created](int) { ++created; });
    // The empty pool makes one step of three, hands out the last one made and keeps 1 and 2.
    EXPECT_EQ(pool.TakeItem(), 3);
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_EQ(created, 3);

    // The pool accepts a value it never made, but a value already inside is logged as an error and
    // not stored twice. It now holds 1, 2, 10, and after the next release 20 on top.
    pool.ReleaseItem(10);
    pool.ReleaseItem(10);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "'10' already contains in pool"));
    pool.ReleaseItem(20);
    EXPECT_EQ(pool.TakeItem(), 20);
    EXPECT_EQ(pool.TakeItem(), 10);
    EXPECT_EQ(pool.Count(), 2u);

    // With a step of zero an empty pool cannot grow, so taking throws and no item is made.
    CountingPool fixed(0);
    EXPECT_THROW(fixed.TakeItem(), platform::InvalidOperationError);
    EXPECT_EQ(fixed.made, 0);
}

TEST_F(PoolsTest, CopiesAreNamedInCreationOrderAndHiddenWhilePooled) {
    struct Case {
        bool changeActive;
        bool activeWhilePooled;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        AssetPool<Coin> pool(Template<Coin>("Coin"), container, c.changeActive, true, 2);
        Coin* taken = pool.TakeItem();
        // Two copies were made, Coin_0 and Coin_1, and the later one comes out first.
        EXPECT_EQ(taken->Object().Name(), "Coin_1");
        EXPECT_TRUE(taken->Object().ActiveSelf());
        pool.ReleaseItem(taken);
        // Only a pool told to change the active state hides a released copy; the other leaves it
        // active.
        EXPECT_EQ(taken->Object().ActiveSelf(), c.activeWhilePooled);
        pool.IncreaseCapacity(1);
        // Two copies from the first step and one from the explicit increase.
        EXPECT_EQ(pool.InstancesCount(), 3);
        pool.Clear();
        Frames(1);
        EXPECT_EQ(container->ChildCount(), 0u);
    }
}

TEST_F(PoolsTest, ATemplateThatCannotBeCopiedLeavesNoEmptyItem) {
    // The template carries a Gem, so its copy has no Coin to hand out. The failed copy must not
    // stay in the pool or under the container.
    AssetPool<Coin> pool(Template<Gem>("Rock", std::string("rock")), container, true, true, 2);
    EXPECT_THROW(pool.TakeItem(), platform::InvalidOperationError);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(container->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "could not create item"));
}

class CoinController : public AssetPoolController<Coin> {
public:
    using AssetPoolController<Coin>::AssetPoolController;
    std::vector<std::string> hooks;

protected:
    void onInit() override { hooks.push_back("init"); }
    void onCreate(Coin* item) override { hooks.push_back("create " + item->Object().Name()); }
    void onAfterTake(Coin* item) override { hooks.push_back("take " + item->Object().Name()); }
    void onBeforeRelease(Coin* item) override { hooks.push_back("release " + item->Object().Name()); }
};

TEST_F(PoolsTest, AControllerSetsUpItsPoolAndRefusesUseBeforeInit) {
    // The last flag of the setup is false, so adding the component does not initialize it. Even a
    // null release throws, as initialization is checked first.
    auto& lazy = platform::SceneObject::Create("Lazy").AddComponent<CoinController>(
        CoinController::Setup{Template<Coin>("Coin"), container, 1, 1, true, true, false});
    EXPECT_FALSE(lazy.Initialized());
    EXPECT_THROW(lazy.TakeItem(), platform::InvalidOperationError);
    EXPECT_THROW(lazy.ReleaseItem(nullptr), platform::InvalidOperationError);

    auto& controller = platform::SceneObject::Create("Coins").AddComponent<CoinController>(
        CoinController::Setup{Template<Coin>("Coin"), container, 2, 1, true, true, true});
    Coin* taken = controller.TakeItem();
    // The initial copies are created before the init hook runs, so that hook can already count on
    // a filled pool.
    EXPECT_EQ(controller.hooks, (std::vector<std::string>{"create Coin_0", "create Coin_1", "init", "take Coin_1"}));
    controller.Clear();
    Frames(1);
    EXPECT_TRUE(controller.Initialized());
    // Clear destroys the pooled Coin_0 but leaves the copy that is in use.
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"Coin_1"});
    EXPECT_EQ(taken->Object().Name(), "Coin_1");
}

using GemPools = MultitypedListInitAssetPoolController<Gem, std::string>;

TEST_F(PoolsTest, AListFilledControllerKeepsTheFirstTemplateOfAKey) {
    auto& gems = platform::SceneObject::Create("Gems").AddComponent<GemPools>(GemPools::ListSetup{
        {container},
        {Template<Gem>("GemA", std::string("a")), Template<Gem>("GemB", std::string("b")),
         Template<Gem>("GemA2", std::string("a")), nullptr},
        1,
        1});
    EXPECT_TRUE(gems.Initialized());
    // One warning for the second template with key a, one for the null entry. Neither stops the
    // others from being set up.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "dublicate asset with key 'a"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "NULL asset"));
    Gem* a = gems.TakeItem("a");
    // The name comes from GemA, the first template of the key, not from GemA2.
    EXPECT_EQ(a->Object().Name(), "GemA_0");
    ASSERT_NE(gems.Find("b"), nullptr);

    // An unknown key gives null and a logged error, not an exception.
    EXPECT_EQ(gems.TakeItem("z"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "(z) - unsupported key"));

    // An item whose key has no pool is left active where it is.
    platform::SceneObject& elsewhere = platform::SceneObject::Create("Elsewhere");
    Gem& stray = platform::SceneObject::Create("Stray", &elsewhere).AddComponent<Gem>("z");
    gems.ReleaseItem(&stray);
    EXPECT_TRUE(stray.Object().ActiveSelf());
    EXPECT_EQ(stray.Object().Parent(), &elsewhere);

    platform::SceneObject& moved = platform::SceneObject::Create("Moved", &elsewhere);
    a->Object().SetParent(&moved);
    gems.ReleaseItem(a);
    // A known item is brought back under the container wherever it was moved, and hidden.
    EXPECT_EQ(a->Object().Parent(), container);
    EXPECT_FALSE(a->Object().ActiveSelf());

    gems.Clear();
    // Unlike the single-pool controller, clearing this one also ends its initialization, so the
    // next take fails with a different error.
    EXPECT_FALSE(gems.Initialized());
    EXPECT_EQ(gems.TakeItem("a"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "TakeItem<") && log.Contains("(a) - pull is not initialized"));
}

// Templates that a test changes between Init and ReInit.
class ChangingGemPools : public MultitypedAssetPoolController<Gem, std::string> {
public:
    using MultitypedAssetPoolController<Gem, std::string>::MultitypedAssetPoolController;
    // Handed out by reference, so a new assignment is seen at the next Init or ReInit.
    PoolAssets<std::string> assets;

protected:
    const PoolAssets<std::string>& getPoolsAssets() override { return assets; }
    int getPullInitialCapacity(const std::string&) override { return 1; }
    int getPullAdditionalCapacity(const std::string&) override { return 1; }
};

TEST_F(PoolsTest, ReInitDropsPoolsWithoutTemplatesAndAddsNewOnes) {
    auto& gems = platform::SceneObject::Create("Changing").AddComponent<ChangingGemPools>(
        ChangingGemPools::Setup{container, true, true, false});
    // Without templates Init logs an error and leaves the controller uninitialized, so ReInit is
    // refused as well.
    gems.Init();
    EXPECT_FALSE(gems.Initialized());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "pools assets dictionary is empty"));
    gems.ReInit();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ReInit<") && log.Contains("() - pull is not initialized"));

    gems.assets = {{"a", Template<Gem>("GemA", std::string("a"))}, {"b", Template<Gem>("GemB", std::string("b"))}};
    gems.Init();
    AssetPool<Gem>* keptPool = gems.Find("a");
    Gem* takenB = gems.TakeItem("b");
    // Key a gets another template, b disappears, and c is new but null.
    gems.assets = {{"a", Template<Gem>("Other", std::string("a"))}, {"c", nullptr}};
    gems.ReInit();
    Frames(1);
    // A key that remains keeps its existing pool; the new template does not replace it, as the
    // name GemA_0 below confirms.
    EXPECT_EQ(gems.Find("a"), keptPool);
    EXPECT_EQ(gems.Find("b"), nullptr);
    EXPECT_EQ(gems.Find("c"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "invalid implimentation : NULL asset with key = c"));
    // GemB_0 was in use when its pool was dropped, so it survives.
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"GemA_0", "GemB_0"}));
    // The item no longer has a pool to return to. The error is logged and the item stays active.
    gems.ReleaseItem("b", takenB);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ReleaseItem<") && log.Contains("(b) - unsupported key"));
    EXPECT_TRUE(takenB->Object().ActiveSelf());
}

using TypedGems = MultitypedSimpleListInitAssetPoolController<Gem>;

TEST_F(PoolsTest, ATypeKeyedControllerHandsOutItemsByClass) {
    auto& gems = platform::SceneObject::Create("Typed").AddComponent<TypedGems>(
        TypedGems::ListSetup{{container}, {Template<Ruby>("Ruby"), Template<Pearl>("Pearl"), Template<Ruby>("Ruby2")}});
    // The second Ruby template repeats a class that is already a key, so it is skipped with one
    // warning.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
    Ruby* ruby = gems.TakeItem<Ruby>();
    ASSERT_NE(ruby, nullptr);
    EXPECT_EQ(ruby->Object().Name(), "Ruby_0");
    EXPECT_NE(gems.TakeItem<Pearl>(), nullptr);
    gems.ReleaseItem(ruby);
    // The released object itself comes back, not a new copy.
    EXPECT_EQ(gems.TakeItem<Ruby>(), ruby);
}

}  // namespace
}  // namespace Ostra::testing

/*
 * Tests which materials a renderer destroys and the order in which SortForDrawing leaves draw
 * items. The material tests share a fixture whose constructor makes a scene, and they hold their
 * own shared_ptr to each material they ask about, so IsAlive can still be called once the engine
 * has destroyed it.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/draw_order.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

namespace platform::test {
namespace {

class RendererTest : public EngineTest {
protected:
    RendererTest() { engine.Scenes().CreateScene("Test"); }
};

TEST_F(RendererTest, OwnMaterialIsACopyDestroyedWithTheRenderer) {
    auto shared = std::make_shared<Material>("Materials/Hole");
    auto& renderer = SceneObject::Create("A").AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    const std::shared_ptr<Material> own = renderer.Material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Shader(), "Materials/Hole");
    EXPECT_EQ(renderer.Material(), own);
    EXPECT_EQ(renderer.SharedMaterial(), own);

    DestroyImmediate(&renderer.Object());
    EXPECT_FALSE(own->IsAlive());
    EXPECT_TRUE(shared->IsAlive());
}

TEST_F(RendererTest, ReplacingAnOwnMaterialDestroysIt) {
    auto& renderer = SceneObject::Create("A").AddComponent<MeshRenderer>();
    const std::shared_ptr<Material> own = renderer.Material();
    renderer.SetSharedMaterial(std::make_shared<Material>());
    EXPECT_FALSE(own->IsAlive());
}

TEST(DrawOrderTest, SortsByOrderThenFarthestFirstKeepingTies) {
    std::vector<DrawItem> items{
        {nullptr, 1, 0.0f}, {nullptr, 0, -1.0f}, {nullptr, 0, 3.0f}, {nullptr, 0, -1.0f}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Tags each item with its starting place, 1 to 4, in the pointer field; the test reads it
        // back as a number and does not follow it.
        items[i].renderer = reinterpret_cast<Renderer*>(i + 1);
    }
    SortForDrawing(items);
    std::vector<std::uintptr_t> order;
    for (const DrawItem& item : items) {
        order.push_back(reinterpret_cast<std::uintptr_t>(item.renderer));
    }
    // Order 0 comes first: item 3 at depth 3, then items 2 and 4, tied at -1 and kept in turn;
    // item 1 has order 1.
    EXPECT_EQ(order, (std::vector<std::uintptr_t>{3, 2, 4, 1}));
}

}  // namespace
}  // namespace platform::test

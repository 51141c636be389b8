#include "app/SceneTextureUnloader.hpp"

#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/engine/Lifecycle.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PixelRegion.hpp"
#include "platform/render/Texture.hpp"
#include "tests/platform/backend/sdl/FreedBelowInUse.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform::test {
namespace {

// An atlas page: a picture made again from its source once unloaded, where `elsewhere`
// says when it has somewhere else to run it.
std::shared_ptr<Texture> Page(const std::string& name, Texture::Elsewhere elsewhere = nullptr) {
    auto page = std::make_shared<Texture>(4, 4, [] { return Image(4, 4, {30, 90, 200, 255}); });
    page->SetName(name);
    page->SetReloadSource([](PixelRegion into) { std::fill_n(into.data, into.stride * into.height, 200); },
                          std::move(elsewhere));
    return page;
}

SceneObject& Hold(SceneObject& root, const std::shared_ptr<Texture>& page) {
    auto material = std::make_shared<Material>();
    material->SetMainTex(page);
    SceneObject& holder = SceneObject::Create(page->Name(), &root);
    holder.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return holder;
}

void AddQuad(DrawList& list, const Texture& texture) {
    const Color32 white{255, 255, 255, 255};
    const RenderVertex vertices[] = {{0.0f, 10.0f, white, 0.0f, 1.0f},
                                     {0.0f, 0.0f, white, 0.0f, 0.0f},
                                     {10.0f, 0.0f, white, 1.0f, 0.0f},
                                     {10.0f, 10.0f, white, 1.0f, 1.0f}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(&texture, list.AddVertices(vertices), indices);
}

class SceneTextureUnloaderTest : public EngineTest {
protected:
    SceneTextureUnloaderTest() : target(40, 20) {}

    std::vector<std::string> Held() {
        std::vector<std::string> names;
        for (const SdlRenderDevice::UploadedTexture& texture : target.Device().UploadedTextures()) {
            names.push_back(texture.name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    SdlSession sdl;
    SdlSurfaceTarget target;
};

// The menu's own pages go with it; a page the battle holds too stays, and so does one drawn in
// the frame the menu goes (its screen still shows it), and a picture that cannot be made again.
TEST_F(SceneTextureUnloaderTest, APageOnlyTheSceneUnloadedHeldGoesWithItAndOnesStillHeldOrDrawnStay) {
    SdlRenderDevice& device = target.Device();
    const std::shared_ptr<Texture> shared = Page("Shared");
    const std::shared_ptr<Texture> menuOnly = Page("MenuOnly");
    const std::shared_ptr<Texture> closedDialog = Page("ClosedDialog");
    const std::shared_ptr<Texture> drawnNow = Page("DrawnNow");
    const auto plain = std::make_shared<Texture>(Image(2, 2, {255, 0, 0, 255}));
    plain->SetName("Plain");
    SceneManager& scenes = engine.Scenes();
    scenes.RegisterScene("Menu", [&](SceneObject& root) {
        Hold(root, shared);
        Hold(root, menuOnly);
    });
    scenes.RegisterScene("Battle", [&](SceneObject& root) { Hold(root, shared); });
    Scene* menu = scenes.LoadScene("Menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(scenes.LoadScene("Battle", LoadSceneMode::Additive), nullptr);
    const app::SceneTextureUnloader unloader(scenes, engine.FrameStarted(), device);
    DrawList all;
    for (const auto& texture : {shared, menuOnly, closedDialog, drawnNow, plain}) {
        AddQuad(all, *texture);
    }
    device.Draw(all);
    device.Present();
    const app::SceneTextureUnloader::Held held = app::SceneTextureUnloader::TexturesHeld(scenes, menu);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held.begin()->second.texture, shared);

    DrawList now;
    AddQuad(now, *drawnNow);
    device.Draw(now);
    ASSERT_NE(scenes.UnloadSceneAsync(*menu), nullptr);
    Frames(1);
    EXPECT_EQ(Held(), (std::vector<std::string>{"DrawnNow", "Plain", "Shared"}));
    EXPECT_TRUE(menuOnly->Unloaded());
    EXPECT_TRUE(closedDialog->Unloaded());
    EXPECT_FALSE(shared->Unloaded());

    device.Draw(all);
    EXPECT_FALSE(menuOnly->Unloaded()) << "made again when drawn";
}

// Between frames, at each check: a page that nothing holds any more (a dialog closed), or that
// only an inactive renderer holds, goes, unless the last frame drawn drew it. A page a
// screen holds that was unloaded (a device lost, say) is brought back off the drawing
// thread at the next check, or as a scene that holds it is loaded, if an active renderer
// holds it; one only inactive renderers hold is left to its draw. What active renderers hold
// is in use for the device, drawn or not.
TEST_F(SceneTextureUnloaderTest, BetweenFramesPagesNothingHoldsGoAndUnloadedPagesShownRendererHoldComeBackAhead) {
    SdlRenderDevice& device = target.Device();
    std::vector<std::string> started;
    const auto elsewhere = [&started](const std::string& name) -> Texture::Elsewhere {
        return [&started, name](std::function<void()> job) -> Texture::Wait {
            started.push_back(name);
            return [job = std::move(job)] { job(); };
        };
    };
    const std::shared_ptr<Texture> map = Page("Map", elsewhere("Map"));
    const std::shared_ptr<Texture> dialog = Page("Dialog", elsewhere("Dialog"));
    const std::shared_ptr<Texture> hidden = Page("Hidden", elsewhere("Hidden"));
    const std::shared_ptr<Texture> drawnOnly = Page("DrawnOnly", elsewhere("DrawnOnly"));
    const std::shared_ptr<Texture> battle = Page("Battle", elsewhere("Battle"));
    SceneObject* dialogHolder = nullptr;
    SceneManager& scenes = engine.Scenes();
    scenes.RegisterScene("Map", [&](SceneObject& root) {
        Hold(root, map);
        dialogHolder = &Hold(root, dialog);
        Hold(root, hidden).SetActive(false);
    });
    scenes.RegisterScene("Battle", [&](SceneObject& root) { Hold(root, battle); });
    ASSERT_NE(scenes.LoadScene("Map"), nullptr);
    const app::SceneTextureUnloader unloader(scenes, engine.FrameStarted(), device);
    const auto check = [&] { Frames(static_cast<int>(app::SceneTextureUnloader::CheckEveryFrames)); };
    DrawList all;
    for (const auto& texture : {map, dialog, hidden, drawnOnly, battle}) {
        AddQuad(all, *texture);
    }
    device.Draw(all);
    device.Present();
    DrawList last;
    AddQuad(last, *map);
    AddQuad(last, *drawnOnly);
    device.Draw(last);
    device.Present();
    Lifecycle::Destroy(*dialogHolder);
    check();
    EXPECT_EQ(Held(), (std::vector<std::string>{"DrawnOnly", "Map"}))
        << "the closed dialog's page, the unheld battle page and the hidden one go; the last frame's stays";
    EXPECT_TRUE(hidden->Unloaded());
    device.Present();
    check();
    EXPECT_EQ(Held(), (std::vector<std::string>{"Map"}));
    EXPECT_TRUE(started.empty()) << "nothing held was unloaded";

    device.Present();
    device.UnloadUnusedBut({});
    ASSERT_TRUE(map->Unloaded());
    ASSERT_TRUE(hidden->Unloaded());
    check();
    EXPECT_EQ(started, (std::vector<std::string>{"Map"}));
    EXPECT_TRUE(hidden->Unloaded()) << "only inactive renderers hold it";
    ASSERT_NE(scenes.LoadScene("Battle", LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(started, (std::vector<std::string>{"Map", "Battle"})) << "as the scene is loaded";
    check();
    EXPECT_EQ(started.size(), 2u) << "each once";

    device.Draw(all);
    EXPECT_EQ(Held(), (std::vector<std::string>{"Battle", "Dialog", "DrawnOnly", "Hidden", "Map"}));
    EXPECT_FALSE(map->Unloaded());

    // Undrawn for longer than a device keeps an idle page (covered, say): what active
    // renderers hold stays, the rest goes.
    for (std::uint64_t presents = 0; presents <= SdlRenderDevice::UnloadAfterIdleFrames;
         presents += app::SceneTextureUnloader::CheckEveryFrames) {
        check();
        for (std::uint64_t frame = 0; frame < app::SceneTextureUnloader::CheckEveryFrames; ++frame) {
            device.Present();
        }
    }
    EXPECT_EQ(Held(), (std::vector<std::string>{"Battle", "Map"}));
    EXPECT_EQ(started.size(), 2u) << "nothing brought back again";
}

// A scene switch merges the old scene into the new one in the frame that destroys the old
// root, which goes only at that frame's end: its pages (the result's dialogs) go as the next
// frame starts, before the next screen makes anything, not at the next check.
TEST_F(SceneTextureUnloaderTest, ThePagesOfARootDestroyedAsItsSceneIsMergedAwayGoAsTheNextFrameStarts) {
    SdlRenderDevice& device = target.Device();
    const std::shared_ptr<Texture> result = Page("Result");
    const std::shared_ptr<Texture> menu = Page("Menu");
    SceneObject* oldRoot = nullptr;
    SceneManager& scenes = engine.Scenes();
    scenes.RegisterScene("Old", [&](SceneObject& root) {
        oldRoot = &root;
        Hold(root, result);
    });
    scenes.RegisterScene("New", [&](SceneObject& root) { Hold(root, menu); });
    Scene* old = scenes.LoadScene("Old");
    Scene* next = scenes.LoadScene("New", LoadSceneMode::Additive);
    ASSERT_NE(old, nullptr);
    ASSERT_NE(next, nullptr);
    const app::SceneTextureUnloader unloader(scenes, engine.FrameStarted(), device);
    DrawList all;
    AddQuad(all, *result);
    AddQuad(all, *menu);
    device.Draw(all);
    device.Present();
    SceneObject& switcher = SceneObject::Create("Switcher", oldRoot);
    switcher.AddComponent<Recorder>(log, "switch").On("Update", [&](Recorder&) {
        Destroy(oldRoot);
        scenes.MergeScenes(*old, *next);
    });
    Frames(1);
    EXPECT_FALSE(result->Unloaded()) << "its root is still there as its scene is merged away";
    ASSERT_EQ(scenes.LoadedScenes(), std::vector<Scene*>{next});
    device.Present();
    Frames(1);
    EXPECT_EQ(Held(), (std::vector<std::string>{"Menu"}));
    EXPECT_TRUE(result->Unloaded());
}

// A sanitizer's build brings its own allocator, which the C library's trim does not reach.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// What a scene's objects held in the heap, freed as it goes (below blocks still in use, so
// that freeing alone gives nothing back), is given back to the system then, and again as the
// next frame starts, after a root destroyed as its scene was merged away has gone: not held
// beside what the next screen makes until the next trim.
TEST_F(SceneTextureUnloaderTest, MemoryFreedInTheHeapIsGivenBackAsASceneGoesAndAsTheNextFrameStarts) {
    SceneManager& scenes = engine.Scenes();
    SceneObject* oldRoot = nullptr;
    scenes.RegisterScene("Menu", [](SceneObject&) {});
    scenes.RegisterScene("Old", [&](SceneObject& root) { oldRoot = &root; });
    scenes.RegisterScene("New", [](SceneObject&) {});
    Scene* menu = scenes.LoadScene("Menu");
    ASSERT_NE(menu, nullptr);
    const app::SceneTextureUnloader unloader(scenes, engine.FrameStarted(), target.Device());
    std::vector<std::unique_ptr<char[]>> blocks = WrittenBlocks();
    double freed = FreeBelowTheLast(blocks);
    ASSERT_NE(scenes.UnloadSceneAsync(*menu), nullptr);
    Frames(1);
    EXPECT_LT(ResidentBytes(), freed - FreedBytes * 3 / 4) << "as the scene goes";

    Scene* old = scenes.LoadScene("Old", LoadSceneMode::Additive);
    Scene* next = scenes.LoadScene("New", LoadSceneMode::Additive);
    ASSERT_NE(old, nullptr);
    ASSERT_NE(next, nullptr);
    blocks = WrittenBlocks();
    SceneObject& switcher = SceneObject::Create("Switcher", oldRoot);
    switcher.AddComponent<Recorder>(log, "switch").On("Update", [&](Recorder&) {
        Destroy(oldRoot);
        scenes.MergeScenes(*old, *next);
    });
    Frames(1);
    freed = FreeBelowTheLast(blocks);
    Frames(1);
    EXPECT_LT(ResidentBytes(), freed - FreedBytes * 3 / 4) << "as the next frame starts";
}
#endif

}  // namespace
}  // namespace platform::test

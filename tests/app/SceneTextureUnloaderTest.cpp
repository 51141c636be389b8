#include "app/SceneTextureUnloader.hpp"

#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PixelRegion.hpp"
#include "platform/render/Texture.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::test {
namespace {

// An atlas page: a picture made again from its source once unloaded.
std::shared_ptr<Texture> Page(const std::string& name) {
    auto page = std::make_shared<Texture>(4, 4, [] { return Image(4, 4, {30, 90, 200, 255}); });
    page->SetName(name);
    page->SetReloadSource([](PixelRegion into) { std::fill_n(into.data, into.stride * into.height, 200); });
    return page;
}

void Hold(SceneObject& root, const std::shared_ptr<Texture>& page) {
    auto material = std::make_shared<Material>();
    material->SetMainTex(page);
    SceneObject::Create(page->Name(), &root).AddComponent<MeshRenderer>().SetSharedMaterial(material);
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
    const app::SceneTextureUnloader unloader(scenes, device);
    DrawList all;
    for (const auto& texture : {shared, menuOnly, closedDialog, drawnNow, plain}) {
        AddQuad(all, *texture);
    }
    device.Draw(all);
    device.Present();
    EXPECT_EQ(app::SceneTextureUnloader::TexturesHeld(scenes, menu), (std::set<std::uint64_t>{shared->InstanceId()}));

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

}  // namespace
}  // namespace platform::test

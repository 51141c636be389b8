#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SceneTranslator.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/MapAsBackground.hpp"
#include "map/MapContent.hpp"
#include "map/MapController.hpp"
#include "map/MapDriftPicture.hpp"
#include "map/MapMissile.hpp"
#include "map/MapRegion.hpp"
#include "map/MapRegionView.hpp"
#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "map/map_asset.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "tests/map/MapRenderScene.hpp"
#include "tests/map/mid_game_world.hpp"
#include "tests/support/expect_golden.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "ui/text/TextLabelBase.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

class MapGameRenderTest : public ::testing::TestWithParam<Aspect> {
protected:
    MapGameRenderTest() {
        Player::SetRealPlayer(std::make_unique<Player>());
        Events::ResetInstance();
    }
    ~MapGameRenderTest() override {
        GameSession::SetCurrent(nullptr);
        Events::ResetInstance();
        Player::SetRealPlayer(nullptr);
    }
    // The map of a mid-game session with its pins, icons, missiles and decorations, zoomed
    // onto the second region.
    static MapController& ShowMidGameMap(MapRenderScene& scene) {
        GameSession::SetCurrent(std::make_unique<GameSession>());
        PrepareMidGame(*GameSession::Current());
        platform::SceneObject& object =
            scene.Engine().Resources().Load<platform::SceneAsset>(DefaultMapAsset)->Instantiate();
        MapController& map = *object.GetComponent<MapController>();
        for (int i = 0; i < map.PairedRegions(); ++i) {
            map.PrepareRegion(*map.RegionAt(i), GameSession::Current()->World().Regions[static_cast<std::size_t>(i)]);
        }
        map.PrepareMissiles();
        map.UpdateGameplayData();
        map.SetEnableEnvironment(true);
        map.SnapToRegion(*map.RegionAt(1), 1.0f, false);
        return map;
    }
    static std::string Golden(const std::string& what) {
        return std::string(REGIME_GOLDEN_DIR) + "/" + what + "_" + GetParam().name + ".png";
    }
};

// Text stays out of the pictures (glyphs change between font library versions): the names,
// incomes and badges' numbers are drawn by no renderer.
TEST_P(MapGameRenderTest, AMidGameMapShowsPinsIconsAndTwoMissiles) {
    MapRenderScene scene(GetParam());
    const MapController& map = ShowMidGameMap(scene);
    EXPECT_EQ(map.Missiles().size(), 2u);
    scene.Frames(100);
    for (TextLabelBase* label : scene.Engine().Scenes().FindObjectsOfType<TextLabelBase>()) {
        for (platform::Renderer* renderer : label->Object().GetComponents<platform::Renderer>()) {
            renderer->SetEnabled(false);
        }
    }
    scene.Frames(1);
    platform::ExpectMatchesGolden(scene.Picture(), Golden("map_midgame_pins_icons_missiles"));
}

// A see-through veil and an opaque panel seen by a dialog camera of their own over the map.
platform::SceneObject& ShowDialog(platform::Camera& under) {
    constexpr int DialogLayer = 30;
    under.SetCullingMask(under.CullingMask() & ~(1u << DialogLayer));
    platform::SceneObject& root = platform::SceneObject::Create("Dialog");
    root.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = root.AddComponent<platform::Camera>();
    camera.SetOrthographicSize(50.0f);
    camera.SetDepth(under.Depth() + 1.0f);
    camera.SetClearFlags(platform::CameraClearFlags::Depth);
    camera.SetCullingMask(1u << DialogLayer);
    const auto quad = [&](const char* name, float half, platform::Color color) -> platform::SceneObject& {
        platform::SceneObject& object = platform::SceneObject::Create(name, &root);
        object.transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
        object.SetLayer(DialogLayer);
        auto mesh = std::make_shared<platform::Mesh>();
        mesh->SetVertices({{-half, -half}, {-half, half}, {half, half}, {half, -half}});
        mesh->SetColors({color, color, color, color});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        object.AddComponent<platform::MeshFilter>().SetSharedMesh(mesh);
        object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(std::make_shared<platform::Material>());
        return object;
    };
    quad("Veil", 200.0f, {0.0f, 0.0f, 0.0f, 0.55f});
    return quad("Panel", 20.0f, {0.8f, 0.7f, 0.5f, 1.0f});
}

// Per camera, the frames that took items from the kept part, and those that drew moving
// items lifted out of it over its copy.
struct KeptFrames {
    std::vector<int> kept;
    std::vector<int> lifted;
};

// Steps the scene `frames` times, `before(frame)` first each time: every frame drawn over the
// kept part is the very picture drawing everything in full gives.
KeptFrames ExpectFramesAsDrawnInFull(MapRenderScene& scene, int frames, const std::function<void(int)>& before) {
    platform::RenderSystem& renderer = *platform::RenderSystem::Current();
    KeptFrames counts;
    for (int frame = 0; frame < frames; ++frame) {
        before(frame);
        // The last step drew the frame over the kept part.
        scene.Frames(1);
        const platform::Image kept = scene.Picture();
        const std::vector<int> keptItems = renderer.KeptItems();
        const std::vector<int> liftedItems = renderer.LiftedItems();
        counts.kept.resize(keptItems.size());
        counts.lifted.resize(keptItems.size());
        for (std::size_t camera = 0; camera < keptItems.size(); ++camera) {
            counts.kept[camera] += keptItems[camera] > 0 ? 1 : 0;
            counts.lifted[camera] += liftedItems[camera] > 0 ? 1 : 0;
        }
        renderer.SetKeepStillLayers(false);
        renderer.RenderFrame();
        const platform::Image full = scene.Picture();
        renderer.SetKeepStillLayers(true);
        EXPECT_TRUE(kept == full) << "frame " << frame << " (" << testing::PrintToString(keptItems)
                                  << " items kept, " << testing::PrintToString(liftedItems) << " lifted)";
        if (!(kept == full)) {
            break;
        }
    }
    return counts;
}

// The still part of the frame (the sea, its dots, the regions, and over a still map a
// dialog's veil and panel) is drawn once into an off-screen target and copied back while
// clouds, birds, waves or the panel move: the moving decorations under the veil are drawn
// over the copy, and once they stop, the dialog joins the kept part.
TEST_P(MapGameRenderTest, AFrameDrawnOverTheKeptStillPartIsTheFullDrawingsPicture) {
    MapRenderScene scene(GetParam());
    ShowMidGameMap(scene);
    platform::SceneObject& panel = ShowDialog(*SceneController::Instance()->camera());
    const KeptFrames counts = ExpectFramesAsDrawnInFull(scene, 150, [&](int frame) {
        if (frame == 90) {
            // The map's animations stop.
            scene.Engine().Time().SetTimeScale(0.0f);
        }
        if (frame > 90 && frame % 10 == 0) {
            panel.transform().SetLocalPosition({static_cast<float>(frame % 20), 0.0f, 10.0f});
        }
    });
    ASSERT_EQ(counts.kept.size(), 2u);
    EXPECT_GT(counts.kept[0], 120);
    EXPECT_GT(counts.lifted[0], 60);
    EXPECT_GT(counts.kept[1], 40);
}

// Over the map alone, its birds, clouds and waves are lifted out of the kept part wherever
// nothing kept above them (regions, pins, icons) may paint where they may, and the rest of
// the map stays kept; where one meets such an item, the kept part ends below it.
TEST_P(MapGameRenderTest, MovingDecorationsAreDrawnOverTheKeptMapAndItsPinsAndIcons) {
    MapRenderScene scene(GetParam());
    ShowMidGameMap(scene);
    const KeptFrames counts = ExpectFramesAsDrawnInFull(scene, 120, [](int) {});
    ASSERT_EQ(counts.kept.size(), 1u);
    EXPECT_GT(counts.kept[0], 100);
    EXPECT_GT(counts.lifted[0], 100);
}

TEST_P(MapGameRenderTest, TheMenuBackdropIsARedMapCrossedByAMissile) {
    MapRenderScene scene(GetParam());
    auto& backdrop = platform::SceneObject::Create("MainMenu").AddComponent<MapAsBackground>();
    backdrop.StartBackground();
    ASSERT_NE(backdrop.Map, nullptr);
    scene.Frames(150);
    EXPECT_GT(backdrop.OffsetAngle(), 0.0f);
    platform::ExpectMatchesGolden(scene.Picture(), Golden("menu_backdrop_red_map_missile"));
}

// The pixels whose colours differ by more than SDL's rounding of the colours it spreads
// over a large triangle (the big triangles of the sea and of the menu's glow fall into other
// pieces on a picture of another size). The screen's alpha is left out: the copy leaves it
// opaque where blending left it a hair below.
int DifferentColours(const platform::Image& a, const platform::Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return -1;
    }
    constexpr int Rounding = 3;
    const auto apart = [](std::uint8_t p, std::uint8_t q) { return std::abs(int{p} - int{q}) > Rounding; };
    int different = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const platform::Color32 p = a.GetPixel(x, y);
            const platform::Color32 q = b.GetPixel(x, y);
            different += apart(p.r, q.r) || apart(p.g, q.g) || apart(p.b, q.b) ? 1 : 0;
        }
    }
    return different;
}

// The frame as the map drawn straight onto the screen where the drift has taken it: the
// kept picture's quad hidden and its layer shown by the screen's camera.
platform::Image DrawnInFull(MapRenderScene& scene, MapDriftPicture& picture) {
    platform::Camera& screen = *SceneController::Instance()->camera();
    const std::uint32_t mask = screen.CullingMask();
    auto& quad = *picture.Object().GetComponent<platform::MeshRenderer>();
    quad.SetEnabled(false);
    screen.SetCullingMask(mask | (1u << OffscreenPictureLayer));
    platform::RenderSystem::Current()->RenderFrame();
    platform::Image full = scene.Picture();
    screen.SetCullingMask(mask);
    quad.SetEnabled(true);
    platform::RenderSystem::Current()->RenderFrame();
    return full;
}

// The drifting menu map is drawn once into a picture and shown at whole-pixel offsets: each
// frame equals the map drawn where it stands, the missiles fly over it, and the picture is
// drawn again only when what it holds changes or the device lost it.
TEST_P(MapGameRenderTest, TheKeptDriftPictureShownAtItsOffsetIsTheMapDrawnThere) {
    MapRenderScene scene(GetParam());
    auto& backdrop = platform::SceneObject::Create("MainMenu").AddComponent<MapAsBackground>();
    backdrop.StartBackground();
    ASSERT_NE(backdrop.Map, nullptr);
    scene.Frames(1);
    MapDriftPicture* picture = backdrop.Object().GetComponentInChildren<MapDriftPicture>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->Showing()) << "the first frame draws the map as it stands";
    EXPECT_EQ(picture->Redraws(), 0);
    const platform::Image first = scene.Picture();
    scene.Engine().Time().SetTimeScale(0.0f);
    scene.Frames(1);
    ASSERT_TRUE(picture->Showing());
    EXPECT_EQ(picture->Redraws(), 1);
    EXPECT_LE(DifferentColours(scene.Picture(), first), 64) << "the picture takes over where the first frame drew";
    EXPECT_LE(DifferentColours(scene.Picture(), DrawnInFull(scene, *picture)), 64) << "the frame it comes in";
    const platform::Vector2 scale = picture->PixelsPerUnit();
    ASSERT_GT(scale.x, 0.0f);
    // Sped up so that the drift crosses many pixels between the frames looked at.
    scene.Engine().Time().SetTimeScale(8.0f);
    struct Step {
        const char* what;
        std::function<void()> change;
        int redraws;
    };
    MapRegionView& face = *backdrop.Map->RegionAt(2)->RegionView;
    const std::vector<Step> steps{
        {"drifting", [] {}, 0},
        {"drifting on", [] {}, 0},
        {"a region's new colour", [&] { face.SetRegionColor1(platform::Color32(40, 200, 40).ToColor()); }, 1},
        {"drifting after it", [] {}, 0},
        {"the map's parent moved by whole pixels",
         [&] {
             platform::Transform& parent = *backdrop.Map->Content->Object().transform().Parent();
             parent.SetLocalPosition(parent.LocalPosition() + platform::Vector3{3.0f / scale.x, -2.0f / scale.y, 0.0f});
         },
         0},
        {"a menu page moving the centre out of the reach", [&] { backdrop.SetBackgroundOffset({-200.0f, 0.0f}); }, 1},
        {"the device lost its pictures",
         [] { dynamic_cast<platform::SdlRenderDevice&>(platform::RenderSystem::Current()->Device())
                 .NoteReset(platform::SdlRenderDevice::Loss::Device); }, 1},
        {"drifting after that", [] {}, 0},
    };
    platform::Vector2 last = backdrop.Map->Content->Position();
    for (const Step& step : steps) {
        const int before = picture->Redraws();
        step.change();
        scene.Frames(6);
        const platform::Vector2 at = backdrop.Map->Content->Position();
        EXPECT_NE(at, last) << step.what << ": the map drifts";
        last = at;
        EXPECT_FLOAT_EQ(at.x * scale.x, std::round(at.x * scale.x)) << step.what << ": by whole pixels";
        EXPECT_FLOAT_EQ(at.y * scale.y, std::round(at.y * scale.y)) << step.what;
        EXPECT_EQ(picture->Redraws() - before, step.redraws) << step.what;
        ASSERT_TRUE(picture->Showing()) << step.what;
        const platform::Image kept = scene.Picture();
        // But for a few pixels along the region edges that cross the screen's edges, which
        // the screen cuts and the picture does not; a picture shown a pixel off differs in
        // about 5000.
        EXPECT_LE(DifferentColours(kept, DrawnInFull(scene, *picture)), 64) << step.what;
    }
    EXPECT_FALSE(backdrop.Map->Content->Object().GetComponentsInChildren<MapMissile>().empty())
        << "missiles fly over the picture";
}

// While what the picture holds changes frame after frame (a fade), drawing the picture each
// frame and then showing it would cost more than the map as it stands, and would hold the
// picture beside what the next screen loads: from the first change on, the map is drawn as
// it stands, the picture let go, and it is drawn into a picture again once it held still
// for a frame.
TEST_P(MapGameRenderTest, WhileWhatTheDriftPictureHoldsChangesTheMapIsDrawnAsItStandsUntilItHoldsStill) {
    MapRenderScene scene(GetParam());
    auto& backdrop = platform::SceneObject::Create("MainMenu").AddComponent<MapAsBackground>();
    backdrop.StartBackground();
    ASSERT_NE(backdrop.Map, nullptr);
    scene.Frames(5);
    MapDriftPicture* picture = backdrop.Object().GetComponentInChildren<MapDriftPicture>();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->Showing());
    ASSERT_EQ(picture->Redraws(), 1);
    auto& quad = *picture->Object().GetComponent<platform::MeshRenderer>();
    MapRegionView& face = *backdrop.Map->RegionAt(2)->RegionView;
    constexpr int Changing = 27;
    for (int frame = 0; frame < Changing; ++frame) {
        face.SetRegionColor1(platform::Color32(40, static_cast<std::uint8_t>(100 + 4 * frame), 40).ToColor());
        scene.Frames(1);
        EXPECT_FALSE(picture->Showing()) << "frame " << frame;
        EXPECT_FALSE(quad.Enabled()) << "frame " << frame << ": the map is drawn as it stands";
    }
    EXPECT_EQ(picture->Redraws(), 1) << "not drawn into the picture while it changes";
    scene.Frames(1);
    ASSERT_TRUE(picture->Showing()) << "kept again once still for a frame";
    EXPECT_EQ(picture->Redraws(), 2);
    scene.Frames(6);
    EXPECT_EQ(picture->Redraws(), 2);
    EXPECT_LE(DifferentColours(scene.Picture(), DrawnInFull(scene, *picture)), 64);
}

// A switch that holds both scenes until told to end.
class HeldSwitch final : public SceneTranslator {
public:
    void AnimateTranslation() override {}
    void End() { SceneTranslator::AnimateTranslation(); }
};

std::optional<platform::SdlRenderDevice::UploadedTexture> Held(const platform::SdlRenderDevice& device,
                                                               const char* name) {
    const std::vector<platform::SdlRenderDevice::UploadedTexture> held = device.UploadedTextures();
    const auto found = std::find_if(held.begin(), held.end(), [name](const auto& texture) { return texture.name == name; });
    return found != held.end() ? std::optional(*found) : std::nullopt;
}

bool Holds(const platform::SdlRenderDevice& device, const char* name) {
    return Held(device, name).has_value();
}

// While a scene switch is under way both scenes hold their atlases: the drift picture, the
// size of several screens, is let go as the switch starts (the map drawn as it stands, the
// same pixels), and drawn again only once the switch has ended and the old scene has gone.
TEST_P(MapGameRenderTest, WhileASceneSwitchIsUnderWayNoDriftPictureIsHeld) {
    MapRenderScene scene(GetParam());
    platform::SceneObject::Create(std::string(platform::SceneManager::RootName));
    auto& backdrop = platform::SceneObject::Create("MainMenu").AddComponent<MapAsBackground>();
    backdrop.StartBackground();
    ASSERT_NE(backdrop.Map, nullptr);
    scene.Engine().Time().SetTimeScale(0.0f);
    scene.Frames(5);
    MapDriftPicture* picture = backdrop.Object().GetComponentInChildren<MapDriftPicture>();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->Showing());
    auto& device = dynamic_cast<platform::SdlRenderDevice&>(platform::RenderSystem::Current()->Device());
    ASSERT_TRUE(Holds(device, "MapDriftPicture"));
    const platform::Image kept = scene.Picture();
    scene.Engine().Scenes().RegisterScene("Next", [](platform::SceneObject&) {});
    auto held = std::make_shared<HeldSwitch>();
    SceneTranslatorManager* switcher = SceneTranslatorManager::Instance();
    ASSERT_NE(switcher, nullptr);
    switcher->SwitchScene("Next", held);
    for (int frame = 0; frame < 4; ++frame) {
        scene.Frames(1);
        device.Present();
        ASSERT_TRUE(switcher->TransitionInProgress());
        EXPECT_FALSE(picture->Showing()) << "frame " << frame;
        EXPECT_FALSE(Holds(device, "MapDriftPicture")) << "frame " << frame;
    }
    EXPECT_LE(DifferentColours(scene.Picture(), kept), 64) << "drawn as it stands";
    EXPECT_EQ(picture->Redraws(), 1);
    held->End();
    while (switcher->TransitionInProgress()) {
        EXPECT_FALSE(picture->Showing());
        scene.Frames(1);
    }
    scene.Frames(1);
    EXPECT_TRUE(picture->Showing()) << "drawn again once the switch has ended";
    EXPECT_EQ(picture->Redraws(), 2);
    EXPECT_LE(DifferentColours(scene.Picture(), kept), 64);
}

// The menu's backdrop started and its drift picture once `frames` frames have run; none
// without a map.
MapDriftPicture* DriftPictureAfter(MapRenderScene& scene, MapAsBackground& backdrop, int frames) {
    backdrop.StartBackground();
    if (backdrop.Map == nullptr) {
        return nullptr;
    }
    scene.Frames(frames);
    return backdrop.Object().GetComponentInChildren<MapDriftPicture>();
}

// The picture holds the screen and a margin round it, not the drift's whole path: drawn
// with the margin ahead of the drift, it is drawn again only once the drift has crossed
// about twice the margin, and each frame still equals the map drawn where it stands.
TEST_P(MapGameRenderTest, TheDriftPictureHoldsThePathAheadOfTheDriftAndIsDrawnAgainOnlyAsTheDriftLeavesIt) {
    MapRenderScene scene(GetParam());
    auto& backdrop = platform::SceneObject::Create("MainMenu").AddComponent<MapAsBackground>();
    MapDriftPicture* picture = DriftPictureAfter(scene, backdrop, 2);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->Showing());
    auto& device = dynamic_cast<platform::SdlRenderDevice&>(platform::RenderSystem::Current()->Device());
    const auto held = Held(device, "MapDriftPicture");
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->width, device.Width() + 2 * MapDriftPicture::WindowMargin) << "the drift goes further";
    EXPECT_LE(held->height, device.Height() + 2 * MapDriftPicture::WindowMargin);
    const platform::Vector2 scale = picture->PixelsPerUnit();
    const auto at = [&] {
        const platform::Vector2 position = backdrop.Map->Content->Position();
        return platform::Vector2{position.x * scale.x, position.y * scale.y};
    };
    // Sped up so that the drift crosses the margin many times over, up to 60 pixels a frame
    // (less than the margin).
    scene.Engine().Time().SetTimeScale(150.0f);
    const int first = picture->Redraws();
    float path = 0.0f;
    platform::Vector2 last = at();
    int compared = 0;
    for (int frame = 0; frame < 12; ++frame) {
        const int redraws = picture->Redraws();
        scene.Frames(1);
        const platform::Vector2 now = at();
        path += std::abs(now.x - last.x) + std::abs(now.y - last.y);
        last = now;
        // What the picture holds may change on the way (the map's animations, sped up too).
        if (picture->Showing() && picture->Redraws() != redraws && compared < 2) {
            ++compared;
            EXPECT_LE(DifferentColours(scene.Picture(), DrawnInFull(scene, *picture)), 64) << "frame " << frame;
        }
    }
    EXPECT_EQ(compared, 2);
    const int redraws = picture->Redraws() - first;
    EXPECT_GE(redraws, 2) << path << " pixels drifted";
    EXPECT_LE(redraws, static_cast<int>(path) / MapDriftPicture::WindowMargin) << path << " pixels drifted";
}

// The picture is shown where the drift has taken the map since it was drawn, by the whole
// pixels the map moved: a drift about a centre that stands on half a pixel, where the map's
// offset from the centre rounds either way as the arithmetic of its place wavers by a hair,
// shows it frame after frame and draws it again only as the drift leaves it.
TEST_P(MapGameRenderTest, ADriftAboutACentreOnHalfAPixelIsDrawnAgainOnlyAsItLeavesThePicture) {
    // A pixel wider and higher: pixels per unit that no float holds exactly, as most windows' are.
    MapRenderScene scene({GetParam().name, GetParam().width + 1, GetParam().height + 1});
    auto& backdrop = platform::SceneObject::Create("MainMenu").AddComponent<MapAsBackground>();
    MapDriftPicture* picture = DriftPictureAfter(scene, backdrop, 2);
    ASSERT_NE(picture, nullptr);
    const platform::Vector2 scale = picture->PixelsPerUnit();
    ASSERT_GT(scale.x, 0.0f);
    const platform::Vector3 screen = Help::TargetScreenSize();
    const auto halfPixelOff = [](float centre, float pixels) {
        return (std::floor(centre * pixels) + 0.5f) / pixels - centre;
    };
    backdrop.SetBackgroundOffset({halfPixelOff(screen.x / 2.0f, scale.x), halfPixelOff(screen.y / 2.0f, scale.y)});
    scene.Frames(3);
    ASSERT_TRUE(picture->Showing());
    // Sped up to cross a few pixels a frame.
    scene.Engine().Time().SetTimeScale(6.0f);
    const int first = picture->Redraws();
    float path = 0.0f;
    platform::Vector2 last = backdrop.Map->Content->Position();
    for (int frame = 0; frame < 90; ++frame) {
        scene.Frames(1);
        const platform::Vector2 now = backdrop.Map->Content->Position();
        path += std::abs(now.x - last.x) * scale.x + std::abs(now.y - last.y) * scale.y;
        last = now;
        ASSERT_TRUE(picture->Showing()) << "frame " << frame;
    }
    EXPECT_LE(picture->Redraws() - first, static_cast<int>(path) / MapDriftPicture::WindowMargin)
        << path << " pixels drifted";
    EXPECT_LE(DifferentColours(scene.Picture(), DrawnInFull(scene, *picture)), 64);
}

INSTANTIATE_TEST_SUITE_P(Aspects, MapGameRenderTest,
                         ::testing::Values(Aspect{"phone", 640, 1387}, Aspect{"tablet", 852, 1136}),
                         [](const ::testing::TestParamInfo<Aspect>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Alpha::test

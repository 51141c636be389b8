#include "platform/render/RenderSystem.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ImageEffect.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"
#include "tests/platform/render/FakeRenderDevice.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace platform::test {
namespace {

// A 200 x 100 screen under a camera that shows world x 0..200 and y 0..100 (one unit a
// pixel), so device pixels are (x, 100 - y).
class RenderSystemTest : public EngineTest {
protected:
    RenderSystemTest() : device(200, 100), renderer(engine, device) {
        engine.Scenes().CreateScene("Test");
        camera = &AddCamera("Camera", 0.0f);
    }

    Camera& AddCamera(const char* name, float depth) {
        SceneObject& object = SceneObject::Create(name);
        object.transform().SetPosition({100.0f, 50.0f, -10.0f});
        auto& result = object.AddComponent<Camera>();
        result.SetOrthographicSize(50.0f);
        result.SetDepth(depth);
        return result;
    }

    // A unit square at `position`, coloured `color` through its vertices.
    SceneObject& Square(const char* name, Vector3 position, Color color, int order = 0, int layer = 0) {
        SceneObject& object = SceneObject::Create(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh->SetColors({color, color, color, color});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
        auto& meshRenderer = object.AddComponent<MeshRenderer>();
        meshRenderer.SetSharedMaterial(material);
        meshRenderer.SetSortingOrder(order);
        return object;
    }

    // The red channel of each drawn square's first vertex, in drawing order.
    std::vector<int> DrawnReds() const {
        std::vector<int> reds;
        const auto vertices = device.AllVertices();
        for (std::size_t i = 0; i < vertices.size(); i += 4) {
            reds.push_back(vertices[i].color.r);
        }
        return reds;
    }

    FakeRenderDevice device;
    RenderSystem renderer;
    std::shared_ptr<Material> material = std::make_shared<Material>();
    Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, PlacesVerticesInDevicePixelsAndTintsByTheMaterial) {
    Square("A", {10.0f, 20.0f, 0.0f}, Color::White());
    material->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    engine.Step();

    ASSERT_EQ(device.lists.size(), 1u);
    const auto& v = device.lists[0].Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 10.0f);
    EXPECT_FLOAT_EQ(v[0].y, 80.0f);
    EXPECT_FLOAT_EQ(v[2].x, 11.0f);
    EXPECT_FLOAT_EQ(v[2].y, 79.0f);
    EXPECT_EQ(v[0].color, (Color32{255, 128, 0, 255}));
    EXPECT_EQ(engine.Screen().Width(), 200);
    EXPECT_EQ(renderer.LastFrame().triangles, 2);
}

TEST_F(RenderSystemTest, DrawsBySortingOrderThenBackToFrontThenSceneOrder) {
    Square("NearLowOrder", {0, 0, -5}, {0.1f, 0, 0}, 0);
    Square("FarLowOrder", {0, 0, 5}, {0.2f, 0, 0}, 0);
    Square("HighOrder", {0, 0, 9}, {0.3f, 0, 0}, 1);
    Square("SameAsFirstA", {0, 0, -5}, {0.4f, 0, 0}, 0);
    engine.Step();
    // Far before near at order 0 (equal keys in scene order); order 1 after all of them.
    EXPECT_THAT(DrawnReds(), ::testing::ElementsAre(51, 26, 102, 77));
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderOnlyTheirLayers) {
    camera->SetCullingMask(Camera::AllLayers & ~(1u << 8));
    Camera& dialog = AddCamera("Dialog", 1.0f);
    dialog.SetCullingMask(1u << 8);
    dialog.SetClearFlags(CameraClearFlags::Depth);
    camera->SetDepth(2.0f);  // now drawn after the dialog camera
    Square("Modal", {0, 0, 0}, {0.5f, 0, 0}, 5, 8);
    Square("Scene", {0, 0, 0}, {0.25f, 0, 0}, 0, 0);
    engine.Step();

    EXPECT_THAT(DrawnReds(), ::testing::ElementsAre(128, 64));
    // Only the camera that clears with a colour cleared its rectangle.
    ASSERT_EQ(device.clears.size(), 1u);
    EXPECT_EQ(device.clears[0].area, (RectInt{0, 0, 200, 100}));
}

TEST_F(RenderSystemTest, WhatNoCameraCoversIsClearedBlack) {
    camera->SetViewportRect({0.25f, 0.0f, 0.5f, 1.0f});
    engine.Step();
    ASSERT_EQ(device.clears.size(), 2u);
    EXPECT_EQ(device.clears[0].area, (RectInt{0, 0, 200, 100}));
    EXPECT_EQ(device.clears[0].color, (Color32{0, 0, 0, 255}));
    EXPECT_EQ(device.clears[1].area, (RectInt{50, 0, 100, 100}));
}

TEST_F(RenderSystemTest, SkipsWhatCannotBeDrawn) {
    SceneObject& inactive = Square("Inactive", {0, 0, 0}, Color::White());
    inactive.SetActive(false);
    SceneObject& noMaterial = Square("NoMaterial", {0, 0, 0}, Color::White());
    noMaterial.GetComponent<MeshRenderer>()->SetSharedMaterial(nullptr);
    SceneObject& destroyedMesh = Square("DestroyedMesh", {0, 0, 0}, Color::White());
    destroyedMesh.GetComponent<MeshFilter>()->SharedMesh()->Destroy();
    Square("Offlayer", {0, 0, 0}, Color::White(), 0, 40);
    engine.Step();
    EXPECT_EQ(renderer.LastFrame().renderers, 0);
}

TEST_F(RenderSystemTest, WithoutCamerasTheFrameIsBlack) {
    SceneObject& cameraObject = camera->Object();
    cameraObject.SetActive(false);
    engine.Step();
    ASSERT_EQ(device.clears.size(), 1u);
    EXPECT_EQ(device.clears[0].color, (Color32{0, 0, 0, 255}));
}

TEST_F(RenderSystemTest, ScreenReadsCountFromTheLowerLeft) {
    renderer.ReadScreenPixels({10, 20, 30, 40});
    ASSERT_EQ(device.reads.size(), 1u);
    EXPECT_EQ(device.reads[0], (RectInt{10, 40, 30, 40}));

    Texture texture(30, 40, TextureFormat::RGB24);
    texture.ReadPixels({10.9f, 20.0f, 30.5f, 40.0f}, 0, 0);
    EXPECT_EQ(device.reads[1], (RectInt{10, 40, 30, 40}));
    EXPECT_EQ(texture.GetPixel(0, 0).a, 1.0f);
}

TEST_F(RenderSystemTest, OnDemandAFrameIsDrawnOnlyWhenItsPixelsAreRead) {
    EXPECT_EQ(engine.Screen().Width(), 200) << "a scene loaded before the first frame sees the device's size";
    EXPECT_EQ(engine.Screen().Height(), 100);
    renderer.SetDrawOnDemand(true);
    Square("A", {10.0f, 20.0f, 0.0f}, Color::White());
    engine.Step();
    engine.Step();
    EXPECT_TRUE(device.lists.empty());

    renderer.ReadScreenPixels({0, 0, 200, 100});
    Texture texture(30, 40, TextureFormat::RGB24);
    texture.ReadPixels({0, 0, 30, 40}, 0, 0);
    ASSERT_EQ(device.lists.size(), 1u) << "both reads see the one drawing of the scene as it stands";
    EXPECT_FLOAT_EQ(device.lists[0].Vertices()[0].x, 10.0f);

    engine.Step();
    renderer.ReadScreenPixels({0, 0, 200, 100});
    EXPECT_EQ(device.lists.size(), 2u) << "a new step is drawn again when read";
}

// A window's frame that draws what the last one drew is not drawn again; any change in
// what the cameras draw is.
TEST_F(RenderSystemTest, AnUnchangedFrameIsNotDrawnAgainWhenSoAsked) {
    renderer.SetSkipUnchangedFrames(true);
    SceneObject& square = Square("A", {10.0f, 20.0f, 0.0f}, Color::White());
    engine.Step();
    EXPECT_FALSE(renderer.FrameUnchanged());
    engine.Step();
    EXPECT_TRUE(renderer.FrameUnchanged());
    EXPECT_EQ(device.lists.size(), 1u);
    square.transform().SetPosition({11.0f, 20.0f, 0.0f});
    engine.Step();
    EXPECT_FALSE(renderer.FrameUnchanged());
    camera->SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    engine.Step();
    EXPECT_FALSE(renderer.FrameUnchanged());
    EXPECT_EQ(device.lists.size(), 3u);
    // Without the request every frame is drawn.
    renderer.SetSkipUnchangedFrames(false);
    engine.Step();
    EXPECT_EQ(device.lists.size(), 4u);
}

// What is wholly see-through paints nothing, whether faded by its material or by every one of
// its vertices: it is left out of the list, and a frame holding it still is not drawn again;
// one vertex of it less than see-through draws it all.
TEST_F(RenderSystemTest, AnItemWhollySeeThroughIsLeftOutOfTheList) {
    renderer.SetSkipUnchangedFrames(true);
    Square("Shown", {0, 0, 0}, {0.1f, 0, 0, 1});
    Square("FadedByVertices", {0, 0, 0}, {0.2f, 0, 0, 0}, 1);
    SceneObject& oneVertex = Square("OneVertexShows", {0, 0, 0}, {0.3f, 0, 0, 0}, 2);
    oneVertex.GetComponent<MeshFilter>()->SharedMesh()->SetColors(
        {{0.3f, 0, 0, 0}, {0.3f, 0, 0, 0}, {0.3f, 0, 0, 0.01f}, {0.3f, 0, 0, 0}});
    SceneObject& faded = Square("FadedByMaterial", {0, 0, 0}, {0.4f, 0, 0, 1}, 3);
    auto clear = std::make_shared<Material>();
    clear->SetColor({1, 1, 1, 0});
    faded.GetComponent<MeshRenderer>()->SetSharedMaterial(clear);
    engine.Step();
    EXPECT_THAT(DrawnReds(), ::testing::ElementsAre(26, 77));
    EXPECT_EQ(device.lists.back().ItemCount(), 2);
    engine.Step();
    EXPECT_TRUE(renderer.FrameUnchanged());
    EXPECT_EQ(renderer.LastFrame().triangles, 4);
    // Shown again, it is drawn where it stands.
    clear->SetColor({1, 1, 1, 0.5f});
    engine.Step();
    EXPECT_FALSE(renderer.FrameUnchanged());
    EXPECT_EQ(device.lists.back().ItemCount(), 3);
}

// A slow drift is drawn as it moves on the screen: a frame whose squares moved less than
// half a pixel since the last frame drawn is not drawn, however many such steps came since;
// the step that takes one half a pixel or more from there is drawn, as is any change of
// colour, however small.
TEST_F(RenderSystemTest, AFrameThatMovedLessThanHalfAPixelSinceTheLastDrawnIsNotDrawn) {
    renderer.SetSkipUnchangedFrames(true);
    SceneObject& square = Square("A", {10.0f, 20.0f, 0.0f}, Color::White());
    Square("B", {50.0f, 20.0f, 0.0f}, Color::White());
    engine.Step();
    ASSERT_EQ(device.lists.size(), 1u);
    struct Step {
        float x;
        float y;
        Color color;
        bool drawn;
    };
    const Color white = Color::White();
    const Step steps[] = {
        {10.2f, 20.0f, white, false}, {10.4f, 20.0f, white, false}, {10.6f, 20.0f, white, true},
        {10.6f, 20.3f, white, false}, {10.9f, 20.3f, white, false}, {10.9f, 20.6f, white, true},
        {10.5f, 20.6f, white, false}, {10.4f, 20.6f, white, true},  {10.4f, 20.6f, {1.0f, 1.0f, 1.0f, 0.99f}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.x << ", " << step.y);
        const std::size_t drawnBefore = device.lists.size();
        square.transform().SetPosition({step.x, step.y, 0.0f});
        square.GetComponent<MeshFilter>()->SharedMesh()->SetColors({step.color, step.color, step.color, step.color});
        engine.Step();
        EXPECT_EQ(renderer.FrameUnchanged(), !step.drawn);
        EXPECT_EQ(device.lists.size(), drawnBefore + (step.drawn ? 1u : 0u));
    }
    EXPECT_NEAR(device.lists.back().Vertices()[0].x - device.lists.front().Vertices()[0].x, 0.4f, 1e-4f)
        << "what is drawn stands where the scene puts it";
}

// Cameras under a later camera whose list covers the whole screen are left out, their lists
// not even built: what changes under it leaves the frame unchanged.
TEST_F(RenderSystemTest, CamerasUnderAScreenCoveringCameraAreNotDrawn) {
    Camera& top = AddCamera("Top", 1.0f);
    top.SetCullingMask(1u << 3);
    top.SetClearFlags(CameraClearFlags::Depth);
    camera->SetCullingMask(1u << 0);
    SceneObject& under = Square("Under", {10.0f, 20.0f, 0.0f}, {0.2f, 0.0f, 0.0f, 1.0f});
    Square("Over", {10.0f, 20.0f, 0.0f}, {0.6f, 0.0f, 0.0f, 1.0f}, 0, 3);
    engine.Step();
    EXPECT_EQ(DrawnReds(), (std::vector<int>{51, 153}));
    device.lists.clear();
    device.coverColor = Color32{153, 0, 0, 255};
    engine.Step();
    EXPECT_EQ(DrawnReds(), (std::vector<int>{153}));
    EXPECT_EQ(renderer.LastFrame().renderers, 1);
    renderer.SetSkipUnchangedFrames(true);
    engine.Step();
    ASSERT_FALSE(renderer.FrameUnchanged());
    under.transform().SetPosition({30.0f, 20.0f, 0.0f});
    engine.Step();
    EXPECT_TRUE(renderer.FrameUnchanged());
    device.coverColor.reset();
    engine.Step();
    EXPECT_FALSE(renderer.FrameUnchanged());
    EXPECT_EQ(renderer.LastFrame().renderers, 2);
}

// An effect that leaves the picture as it is: only its presence matters here.
class KeepPicture : public ImageEffect {
public:
    void OnRenderImage(const std::shared_ptr<Texture>&, Texture&) override {}
};

// What the frame's cameras drew alike two frames running is kept off-screen and copied back
// while it stays so: whole cameras, then the leading items of one more. A moving item that
// nothing kept above it may paint over is lifted out of the kept part, which is drawn again
// only where it was (here over nothing but the clear), and drawn over its copy; one that
// moves under a kept item lifts that item with it. Items that stop moving join the kept part
// after a while (drawn into it only where they are on a device that tells how it draws what
// a clip cuts, ClipMustHold; afresh on this one); a change of a texture's pixels counts as a
// move; a change of a camera's colour, or a reset of the device (its off-screen targets
// lost), draws everything afresh; an image effect ends the kept part.
TEST_F(RenderSystemTest, StillItemsAreKeptOffScreenAndMovingOnesDrawnOverThemWhereNothingKeptCoversThem) {
    device.copies = true;
    Camera& top = AddCamera("Top", 1.0f);
    top.SetClearFlags(CameraClearFlags::Depth);
    top.SetCullingMask(1u << 3);
    camera->SetCullingMask(1u << 0);
    auto texture = std::make_shared<Texture>(2, 2);
    auto textured = std::make_shared<Material>();
    textured->SetMainTex(texture);
    SceneObject& sea = Square("Sea", {0.0f, 0.0f, 5.0f}, {0.2f, 0.0f, 0.0f, 1.0f});
    sea.GetComponent<MeshRenderer>()->SetSharedMaterial(textured);
    SceneObject& land = Square("Land", {10.0f, 20.0f, 0.0f}, {0.4f, 0.0f, 0.0f, 1.0f});
    SceneObject& cloud = Square("Cloud", {30.0f, 20.0f, -5.0f}, {0.6f, 0.0f, 0.0f, 1.0f});
    SceneObject& badge = Square("Badge", {50.0f, 20.0f, 0.0f}, {0.8f, 0.0f, 0.0f, 1.0f}, 0, 3);
    const auto move = [](SceneObject& object, float dx) {
        const Vector3 at = object.transform().Position();
        object.transform().SetPosition({at.x + dx, at.y, at.z});
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        // Per camera, the items taken from the kept layer; the items newly drawn into it.
        std::vector<int> kept;
        int added;
        // The reds of the squares drawn on the screen itself.
        std::vector<int> onScreen;
        // The frames stepped after the change; the last one is looked at.
        int frames = 1;
    };
    const std::vector<int> all{51, 102, 153, 204};
    const std::vector<Case> cases{
        {"a first frame is drawn in full", [] {}, {0, 0}, 0, all},
        {"a frame alike is kept whole", [] {}, {3, 1}, 4, {}},
        {"and then copied without drawing", [] {}, {3, 1}, 0, {}},
        {"a moving cloud is lifted out, the badge above stays kept", [&] { move(cloud, 1.0f); }, {2, 1}, 0, {153}},
        {"while it moves on, nothing is kept anew", [&] { move(cloud, 1.0f); }, {2, 1}, 0, {153}},
        {"once it stops, it stays lifted for a moment", [] {}, {2, 1}, 0, {153}},
        {"and after a while joins the kept part", [] {}, {3, 1}, 4, {}, 7},
        {"a moving badge keeps the camera under it", [&] { move(badge, 1.0f); }, {3, 0}, 0, {204}},
        {"and joins it again after a while", [] {}, {3, 1}, 4, {}, 8},
        {"a texture's new pixels lift what draws with it", [&] { texture->Apply(); }, {2, 1}, 0, {51}},
        {"and it joins again", [] {}, {3, 1}, 4, {}, 8},
        {"a moving land is lifted too", [&] { move(land, 1.0f); }, {2, 1}, 0, {102}},
        {"land moved under the cloud lifts the cloud with it",
         [&] { land.transform().SetPosition(cloud.transform().Position() + Vector3{0.5f, 0.0f, 5.0f}); }, {1, 1},
         0, {102, 153}},
        {"a moved camera draws its items over the copy of what it clears to",
         [&] { move(camera->Object(), 1.0f); }, {0, 1}, 0, {51, 102, 153}},
        {"a new background colour draws everything in full",
         [&] { camera->SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f}); }, {0, 0}, 0, all},
        // The effect's picture is drawn back as a white quad after its camera.
        {"an image effect changes the camera", [&] { camera->Object().AddComponent<KeepPicture>(); }, {0, 0}, 0,
         {51, 102, 153, 255, 204}},
        {"and ends the kept part with it", [] {}, {3, 0}, 3, {255, 204}},
        {"a reset of the device draws the kept part again", [&] { ++device.resets; }, {3, 0}, 3,
         {255, 204}},
        {"which is then copied as before", [] {}, {3, 0}, 0, {255, 204}},
    };
    for (const Case& c : cases) {
        c.change();
        for (int frame = 0; frame < c.frames; ++frame) {
            device.lists.clear();
            device.copied.clear();
            device.offscreenItems = 0;
            engine.Step();
        }
        EXPECT_EQ(renderer.KeptItems(), c.kept) << c.what;
        EXPECT_EQ(device.offscreenItems, c.added) << c.what;
        EXPECT_EQ(DrawnReds(), c.onScreen) << c.what;
        const bool anyKept = std::any_of(c.kept.begin(), c.kept.end(), [](int items) { return items > 0; });
        EXPECT_EQ(device.copied.size(), anyKept ? 1u : 0u) << c.what;
    }
    // Off, the kept layer waits unused and the frame is drawn in full.
    renderer.SetKeepStillLayers(false);
    device.lists.clear();
    engine.Step();
    EXPECT_EQ(DrawnReds(), (std::vector<int>{51, 102, 153, 255, 204}));
    EXPECT_EQ(renderer.KeptItems(), (std::vector<int>{0, 0}));
}


// On a screen that keeps its frame, a frame alike to the last reaches it nowhere (neither
// drawn nor copied from the kept part); but after a frame drawn in full without the kept
// layer, what the screen holds is not the layer's last frame, and the next one reaches it.
TEST_F(RenderSystemTest, AFrameDrawnWithoutTheKeptLayerMakesTheNextOneReachTheScreen) {
    device.kept = 0;
    device.copies = true;
    Square("A", {10.0f, 20.0f, 0.0f}, {0.2f, 0.0f, 0.0f, 1.0f});
    // Whether the frame drew on the screen or copied the kept part onto it.
    const auto reaches = [&] {
        device.lists.clear();
        device.copied.clear();
        engine.Step();
        return !device.lists.empty() || !device.copied.empty();
    };
    EXPECT_TRUE(reaches()) << "the first frame";
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(reaches()) << "a frame alike, while the square joins the kept part";
    }
    renderer.SetKeepStillLayers(false);
    EXPECT_TRUE(reaches()) << "drawn in full";
    renderer.SetKeepStillLayers(true);
    EXPECT_TRUE(reaches()) << "after a frame drawn in full";
    EXPECT_FALSE(reaches()) << "and alike again";
}

// What the kept layer holds can be let go at once, its target with it, when what it holds
// leaves the screen's layers; what then stays alike with the last frame is drawn into a
// target afresh, and the screen, which keeps its frame, is left as it is.
TEST_F(RenderSystemTest, TheKeptLayerLetGoHoldsNoTargetUntilTheNextFrameKeepsItsStillPartAfresh) {
    // The screen keeps its frame: the only target is the kept layer's.
    device.kept = 0;
    device.copies = true;
    Square("A", {10.0f, 20.0f, 0.0f}, {0.2f, 0.0f, 0.0f, 1.0f});
    Square("B", {30.0f, 20.0f, 0.0f}, {0.4f, 0.0f, 0.0f, 1.0f});
    const auto frame = [&] {
        device.lists.clear();
        device.offscreenItems = 0;
        engine.Step();
    };
    frame();
    frame();
    ASSERT_EQ(renderer.KeptItems(), std::vector<int>{2});
    ASSERT_EQ(device.offscreensHeld, 1);
    renderer.LetKeptLayerGo();
    EXPECT_EQ(device.offscreensHeld, 0) << "let go at once";
    frame();
    EXPECT_EQ(renderer.KeptItems(), std::vector<int>{2});
    EXPECT_EQ(device.offscreenItems, 2) << "kept afresh";
    EXPECT_EQ(device.offscreensHeld, 1);
    EXPECT_TRUE(DrawnReds().empty()) << "the screen keeps its frame";
}

// What a later camera paints over opaquely is handed to the device as hidden while earlier
// cameras draw; an image effect reads what lies under its camera, so nothing drawn after
// it hides anything from it or from the cameras before it.
TEST_F(RenderSystemTest, LaterCamerasOpaqueAreasAreHiddenFromEarlierOnesUpToAnImageEffect) {
    Camera& middle = AddCamera("Middle", 1.0f);
    Camera& top = AddCamera("Top", 2.0f);
    for (Camera* c : {&middle, &top}) {
        c->SetClearFlags(CameraClearFlags::Depth);
    }
    camera->SetCullingMask(1u << 0);
    middle.SetCullingMask(1u << 3);
    top.SetCullingMask(1u << 4);
    Square("Under", {10.0f, 20.0f, 0.0f}, {0.2f, 0.0f, 0.0f, 1.0f});
    Square("Panel", {10.0f, 20.0f, 0.0f}, {0.6f, 0.0f, 0.0f, 1.0f}, 0, 3);
    Square("Card", {10.0f, 20.0f, 0.0f}, {0.8f, 0.0f, 0.0f, 1.0f}, 0, 4);
    const RectInt panel{20, 10, 100, 60};
    const RectInt card{150, 20, 30, 40};
    device.occluders = {{Color32{153, 0, 0, 255}, {panel}}, {Color32{204, 0, 0, 255}, {card}}};
    engine.Step();
    ASSERT_EQ(DrawnReds(), (std::vector<int>{51, 153, 204}));
    using Areas = std::vector<std::vector<RectInt>>;
    EXPECT_EQ(device.hiddenAtDraw, (Areas{{card, panel}, {card}, {}}));
    // Nothing stays hidden for what is drawn after the frame.
    EXPECT_TRUE(device.hidden.empty());

    middle.Object().AddComponent<KeepPicture>();
    device.lists.clear();
    device.hiddenAtDraw.clear();
    engine.Step();
    EXPECT_EQ(device.hiddenAtDraw, (Areas{{panel}, {}, {}}));
}

// A camera drawn into its target texture on the device's own copy of it, where the device
// keeps one, reads nothing back and never makes the texture's pixels; elsewhere they are read
// back. Either way the texture's version grows, so that what drew it sees it changed, and a
// picture to be shown opaque is cleared with its colour made opaque, and read back so.
TEST_F(RenderSystemTest, ACameraDrawsIntoTheDevicesOwnCopyOfItsTargetWhereTheDeviceKeepsOne) {
    struct Case {
        const char* name;
        bool holds;
        bool opaque;
    };
    Square("Square", {100.0f, 50.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    device.copies = true;
    for (const Case& c : {Case{"kept by the device, opaque", true, true}, Case{"kept by the device", true, false},
                          Case{"read back, opaque", false, true}, Case{"read back", false, false}}) {
        SCOPED_TRACE(c.name);
        device.holds = c.holds;
        device.held.clear();
        device.offscreenClears.clear();
        device.offscreenItems = 0;
        int made = 0;
        auto target = std::make_shared<Texture>(4, 2, [&made] {
            ++made;
            return Image(4, 2);
        });
        Camera& drawing = AddCamera("Drawing", 1.0f);
        drawing.SetTargetTexture(target);
        drawing.SetClearFlags(CameraClearFlags::SolidColor);
        drawing.SetBackgroundColor({0.0f, 0.0f, 1.0f, 0.0f});
        const std::uint64_t version = target->Version();

        ASSERT_TRUE(renderer.RenderToDeviceTexture(drawing, c.opaque));
        EXPECT_GT(target->Version(), version);
        EXPECT_EQ(device.offscreenItems, 1) << "the square, drawn off-screen";
        ASSERT_EQ(device.offscreenClears.size(), 1u);
        EXPECT_EQ(device.offscreenClears[0].color, (Color32{0, 0, 255, static_cast<std::uint8_t>(c.opaque ? 255 : 0)}));
        if (c.holds) {
            EXPECT_THAT(device.held, ::testing::ElementsAre(std::pair{target->InstanceId(), c.opaque}));
            EXPECT_EQ(made, 0) << "no memory copy";
        } else {
            EXPECT_TRUE(device.held.empty());
            EXPECT_EQ(target->Pixels().GetPixel(0, 0).a, c.opaque ? 255 : 0);
        }
        drawing.Object().SetActive(false);
    }
}

TEST_F(RenderSystemTest, BatchesConsecutiveDrawsOfOneTexture) {
    auto texture = std::make_shared<Texture>(2, 2);
    material->SetMainTex(texture);
    Square("A", {0, 0, 0}, Color::White());
    Square("B", {0, 0, 0}, Color::White());
    engine.Step();
    ASSERT_EQ(device.lists.size(), 1u);
    ASSERT_EQ(device.lists[0].Batches().size(), 1u);
    EXPECT_EQ(device.lists[0].Batches()[0].texture, texture.get());
    EXPECT_EQ(device.lists[0].Batches()[0].indexCount, 12);
}

}  // namespace
}  // namespace platform::test

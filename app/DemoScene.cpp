/*
 * Builds the demo scene from small helpers, each of which creates objects under a parent or hangs
 * components on them. RegisterDemoScene gives the scene manager a builder, and that builder calls
 * BuildDemoScene with the scene's root. The cameras and the input come first, then the scene's own
 * drawings, then the dialog on DialogLayer. The tap actions live on after the build, so they keep
 * weak handles and look their targets up again at each tap.
 */
#include "app/DemoScene.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/CameraLayer2D.hpp"
#include "platform/gestures/MobileInput.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/sprites/ClippedSprite.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/SlicedSprite.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/TextMesh.hpp"
#include "platform/sprites/TiledSprite.hpp"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace app {

namespace {

using namespace platform;

// Both cameras take this size as their native resolution, and the strip's width and the veil's
// rectangle derive from it. The other placements are plain numbers, to be moved by hand if it
// changes.
constexpr float DesignWidth = 640.0f;
constexpr float DesignHeight = 1136.0f;

// The position is local to `parent`, but the layer is not taken from it: a child of a dialog
// object must be given DialogLayer as well, or it lands on layer 0, which the dialog camera's mask
// leaves out.
SceneObject& Place(const char* name, SceneObject& parent, Vector3 position, int layer = 0) {
    SceneObject& object = SceneObject::Create(name, &parent);
    object.transform().SetLocalPosition(position);
    object.SetLayer(layer);
    return object;
}

// A mesh drawn with `material`, on `object`.
void Draw(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
          int order = 0) {
    object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMaterial(std::move(material));
    renderer.SetSortingOrder(order);
}

// The corners run from (x, y) up, across and down, so the two triangles share the diagonal from 0
// to 2 and both wind clockwise with y up. The uv spans 0 to 1 whatever the rectangle's size.
std::shared_ptr<Mesh> Quad(Rect rect, Color color) {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{rect.x, rect.y},
                       {rect.x, rect.y + rect.height},
                       {rect.x + rect.width, rect.y + rect.height},
                       {rect.x + rect.width, rect.y}});
    mesh->SetColors({color, color, color, color});
    mesh->SetUv({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    return mesh;
}

// A hexagon fan whose rim shades through the colours around a white centre.
std::shared_ptr<Mesh> Hexagon(float radius) {
    static constexpr Color rim[] = {{0.957f, 0.184f, 0.106f}, {1.0f, 0.706f, 0.0f},
                                    {0.553f, 0.871f, 0.0f},   {0.18f, 0.812f, 0.851f},
                                    {0.149f, 0.212f, 0.82f},  {0.494f, 0.0f, 0.467f}};
    // The centre is vertex 0, so rim point i is vertex 1 + i; the colours must be pushed in the
    // same order to stay paired with their vertices.
    std::vector<Vector3> vertices{{0.0f, 0.0f}};
    std::vector<Color> colors{Color::White()};
    std::vector<int> triangles;
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
        vertices.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        colors.push_back(rim[i]);
        // The modulo closes the fan: i = 5 gives 0, 1, 6, which joins the last rim point to the
        // first. Naming the next point before the current one winds the triangles clockwise, as in
        // Quad.
        triangles.insert(triangles.end(), {0, 1 + (i + 1) % 6, 1 + i});
    }
    auto mesh = std::make_shared<Mesh>("Hexagon");
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

// A ribbon along a quarter circle, laid out as the curve meshes lay theirs: two vertices
// per joint, u counting dash periods along it, v across, the vertex alpha the fraction.
std::shared_ptr<Mesh> Ribbon(float radius, float width, int joints) {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    const float length = radius * std::numbers::pi_v<float> * 0.5f;
    for (int i = 0; i < joints; ++i) {
        // Runs from 0 at the first joint to exactly 1 at the last. `joints` must be at least 2,
        // since a single joint would divide zero by zero.
        const float t = static_cast<float>(i) / static_cast<float>(joints - 1);
        const float angle = t * std::numbers::pi_v<float> * 0.5f;
        const Vector3 direction{std::cos(angle), std::sin(angle)};
        vertices.push_back(direction * (radius + width * 0.5f));
        vertices.push_back(direction * (radius - width * 0.5f));
        colors.insert(colors.end(), {{1.0f, 1.0f, 1.0f, t}, {1.0f, 1.0f, 1.0f, t}});
        // Taken from the length of the arc, so the dashes keep their size whatever the number of
        // joints: a radius of 240 gives a length of about 377, and u ends near 9.4.
        const float u = t * length / 40.0f;
        uv.insert(uv.end(), {{u, 0.0f}, {u, 1.0f}});
        if (i > 0) {
            const int k = 2 * (i - 1);
            // Even vertices lie on the outer edge and odd ones on the inner. Each joint after the
            // first closes the stretch behind it: i = 1 gives k = 0 and the triangles 0, 2, 3 and
            // 0, 3, 1.
            triangles.insert(triangles.end(), {k, k + 2, k + 3, k, k + 3, k + 1});
        }
    }
    auto mesh = std::make_shared<Mesh>("Ribbon");
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

// The builder sets colours and factors on its materials, so it works on a copy and leaves the
// loaded one as it was for other users. When the load yields null, a default material stands in,
// so the caller never gets null.
std::shared_ptr<Material> CopyOf(const char* path) {
    const auto shared = Engine::Get().Resources().Load<Material>(path);
    return shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
}

// At z = -10 the camera stands nearer the viewer than everything the scene places, which lies
// between z = -1 and z = 10. `mask` holds one bit for each layer it draws.
SpriteCamera& AddCamera(SceneObject& root, const char* name, float depth, std::uint32_t mask) {
    SceneObject& object = Place(name, root, {0.0f, 0.0f, -10.0f});
    auto& camera = object.AddComponent<SpriteCamera>();
    camera.SetNativeResolution({DesignWidth, DesignHeight});
    camera.SetDepth(depth);
    camera.SetCullingMask(mask);
    return camera;
}

TextMesh& AddText(SceneObject& parent, const char* name, Vector3 position, const char* font, const char* text,
                  int size, Color color, float wrap, int layer = 0) {
    SceneObject& object = Place(name, parent, position, layer);
    auto& label = object.AddComponent<TextMesh>();
    label.SetFont(Engine::Get().Resources().Load<DynamicFont>(font));
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetWrapWidth(wrap);
    // On the dialog the veil draws at order 0, the panel at 1 and the Ok button at 2, so text
    // needs 3 to come out on top. Text in the scene keeps order 0 and stands in front by its
    // smaller z.
    label.SetSortingOrder(layer == DialogLayer ? 3 : 0);
    return label;
}

// A caption centred on its button, in front of it.
WeakHandle<TextMesh> AddCaption(SceneObject& button, const char* text, int layer) {
    TextMesh& caption =
        AddText(button, "Label", {0.0f, 0.0f, -0.1f}, "Fonts/Stavrel", text, 30, Color::White(), 0.0f, layer);
    // The button sprites are anchored at their middle too, so the centres of text and button both
    // fall on the object's origin.
    caption.SetAnchor(SpriteAnchor::MiddleCenter);
    caption.SetTextAlignment(TextMesh::Alignment::Center);
    return caption;
}

// `action` runs each time a touch taps the `size` rectangle centred on the object.
void OnTap(SceneObject& object, Vector2 size, std::function<void()> action) {
    object.AddComponent<BoxCollider2D>().SetSize(size);
    object.AddComponent<TapGesture>().StateChanged.Add(
        [action = std::move(action)](const GestureStateChange& change) {
            // The handler is told of other changes of state as well; without this test one tap
            // could run the action more than once.
            if (change.State == GestureState::Recognized) {
                action();
            }
        });
}

// The input a game's root camera carries: a touch manager fed by the mouse and the touch
// screen, hit testing through the dialog camera before the scene camera.
void AddInput(SceneObject& root, SpriteCamera& scene, SpriteCamera& dialog) {
    SceneObject& input = Place("Input", root, {});
    auto& manager = input.AddComponent<TouchManager>();
    input.AddComponent<MouseInput>();
    input.AddComponent<MobileInput>();
    // The order of these two calls matters: the other way round, the scene's button would be
    // offered a touch before the veil could stop it.
    manager.AddLayer(dialog.Object().AddComponent<CameraLayer2D>());
    manager.AddLayer(scene.Object().AddComponent<CameraLayer2D>());
}

}  // namespace

// Needs the engine in place, as the resources are reached through Engine::Get(). In the scene,
// depth is set by z, from 10 for the polygon down to -1 for the text, smaller being nearer.
void BuildDemoScene(SceneObject& root, DemoSceneOptions options) {
    // The two masks split the layers between the cameras: bit 8 (256) goes to the dialog camera
    // alone and the rest to this one, so no object is drawn twice.
    auto& scene = AddCamera(root, "SceneCamera", 0.0f, Camera::AllLayers & ~(1u << DialogLayer));
    scene.SetBackgroundColor({0.11f, 0.11f, 0.16f, 1.0f});
    auto& dialog = AddCamera(root, "DialogCamera", 1.0f, 1u << DialogLayer);
    // Clearing only the depth keeps the scene's picture for the veil to dim, while the depths left
    // by the scene can't hide the dialog.
    dialog.SetClearFlags(CameraClearFlags::Depth);
    AddInput(root, scene, dialog);

    const auto atlas = Engine::Get().Resources().Load<SpriteCollection>("Atlases/Demo/Demo");

    Draw(Place("Polygon", root, {320.0f, 800.0f, 10.0f}), Hexagon(170.0f), CopyOf("Materials/PolygonMesh"));

    auto gradient = CopyOf("Materials/RadialGradient");
    gradient->SetColor("_color1", {1.0f, 0.976f, 0.851f, 1.0f});
    gradient->SetColor("_color2", {0.18f, 0.812f, 0.851f, 0.0f});
    gradient->SetFloat("_opacity", 0.9f);
    // The quad grows from its object's position, so it covers x from 190 to 450 and is centred on
    // 320, the middle of the design's width.
    Draw(Place("Gradient", root, {190.0f, 200.0f, 5.0f}), Quad({0.0f, 0.0f, 260.0f, 260.0f}, Color::White()),
         gradient);

    auto ribbon = CopyOf("Materials/MapRocketCurve");
    ribbon->SetColor("_color1", {1.0f, 0.706f, 0.0f, 1.0f});
    ribbon->SetColor("_color2", {0.957f, 0.184f, 0.106f, 1.0f});
    ribbon->SetFloat("_colorFactor", 0.8f);
    // The object's position is the centre of the arc, which runs from (280, 700) to (40, 940). Its
    // 24 joints make 48 vertices and 46 triangles.
    Draw(Place("Ribbon", root, {40.0f, 700.0f, 4.0f}), Ribbon(240.0f, 16.0f, 24), ribbon);

    auto& strip = Place("Strip", root, {0.0f, 0.0f, 3.0f}).AddComponent<TiledSprite>();
    strip.SetDimensions({DesignWidth, 48.0f});
    strip.SetSprite(atlas, "Tile");

    SceneObject& buttonObject = Place("Button", root, {320.0f, 110.0f, 0.0f});
    auto& button = buttonObject.AddComponent<SlicedSprite>();
    button.SetSprite(atlas, "ButtonBlue");
    button.UseSpriteBorders();
    button.SetAnchor(SpriteAnchor::MiddleCenter);
    button.SetDimensions({360.0f, 90.0f});
    // Stays null without text, which the tap action below allows for.
    const WeakHandle<TextMesh> buttonCaption =
        options.showText ? AddCaption(buttonObject, "Tap me", 0) : nullptr;
    // The size is read after SetDimensions, so taps are taken on the full 360 x 90 the button was
    // given. The count lives inside the action and starts again from 0 with each build.
    OnTap(buttonObject, button.Dimensions(), [buttonCaption, taps = 0]() mutable {
        ++taps;
        if (TextMesh* caption = buttonCaption.Get()) {
            caption->SetText("Tapped " + std::to_string(taps));
        }
    });

    auto& tinted = Place("Tinted", root, {120.0f, 950.0f, 0.0f}).AddComponent<Sprite>();
    tinted.SetSprite(atlas, "Emblem");
    tinted.SetColor({1.0f, 0.55f, 0.55f, 1.0f});
    tinted.SetScale({1.5f, 1.5f, 1.0f});

    auto& flipped = Place("Flipped", root, {520.0f, 950.0f, 0.0f}).AddComponent<Sprite>();
    flipped.SetSprite(atlas, "Arrow");
    // Mirroring both axes amounts to a half turn.
    flipped.SetScale({-1.5f, -1.5f, 1.0f});

    auto& bar = Place("Bar", root, {320.0f, 200.0f, 0.0f}).AddComponent<ClippedSprite>();
    bar.SetSprite(atlas, "Bar");
    bar.SetScale({3.0f, 1.0f, 1.0f});
    bar.SetClipRect({0.0f, 0.0f, 0.6f, 1.0f});

    if (options.showText) {
        // The wrap width of 560 is the design's 640 less 40 on each side; the Cyrillic text uses
        // the same.
        AddText(root, "Latin", {40.0f, 1110.0f, -1.0f}, "Fonts/MyriadPro",
                "Regime engine demo: sprites, meshes and text wrapped to the width of the design area.", 30,
                Color::White(), 560.0f);
        AddText(root, "Cyrillic", {40.0f, 420.0f, -1.0f}, "Fonts/Stavrel",
                "Режим: демонстрация движка, переносы строк и кириллица.", 32, {1.0f, 0.871f, 0.0f, 1.0f},
                560.0f);
    }

    // The modal dialog: a veil over everything the scene camera drew, then the panel.
    auto veil = std::make_shared<Material>();
    veil->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    SceneObject& veilObject = Place("Veil", root, {0.0f, 0.0f, 0.0f}, DialogLayer);
    // Far larger than any screen's extents, so no window shape leaves a gap; its collider
    // keeps every touch from the scene beneath.
    const Rect veilRect{-4.0f * DesignWidth, -4.0f * DesignHeight, 9.0f * DesignWidth, 9.0f * DesignHeight};
    Draw(veilObject, Quad(veilRect, Color::White()), veil);
    auto& veilCollider = veilObject.AddComponent<BoxCollider2D>();
    veilCollider.SetSize({veilRect.width, veilRect.height});
    // The offset names the collider's middle, while the rectangle starts at a corner: x is -2560 +
    // 5760 / 2 = 320 and y is -4544 + 10224 / 2 = 568, the middle of the design area.
    veilCollider.SetOffset({veilRect.x + veilRect.width * 0.5f, veilRect.y + veilRect.height * 0.5f});
    SceneObject& panelObject = Place("Panel", root, {320.0f, 560.0f, 0.0f}, DialogLayer);
    auto& panel = panelObject.AddComponent<SlicedSprite>();
    panel.SetSprite(atlas, "Panel");
    panel.UseSpriteBorders();
    panel.SetAnchor(SpriteAnchor::MiddleCenter);
    panel.SetDimensions({400.0f, 240.0f});
    panel.SetSortingOrder(1);
    // Placed from the panel's middle, so it stands at (320, 500) in the scene. The veil's collider
    // covers the same spot; both the smaller z and the higher sorting order put Ok ahead of it.
    SceneObject& okObject = Place("Ok", panelObject, {0.0f, -60.0f, -0.1f}, DialogLayer);
    auto& ok = okObject.AddComponent<SlicedSprite>();
    ok.SetSprite(atlas, "ButtonBlue");
    ok.UseSpriteBorders();
    ok.SetAnchor(SpriteAnchor::MiddleCenter);
    ok.SetDimensions({200.0f, 70.0f});
    ok.SetColor({0.553f, 0.871f, 0.0f, 1.0f});
    ok.SetSortingOrder(2);
    WeakHandle<TextMesh> title;
    if (options.showText) {
        // Also measured from the panel's middle: the panel reaches 200 to each side and 120 up, so
        // x = -170 lies 30 inside its left edge and y = 95 lies 25 below its top.
        title =
            &AddText(panelObject, "Title", {-170.0f, 95.0f, -0.2f}, "Fonts/Stavrel",
                     "Dialog on the modal camera", 30, {0.149f, 0.149f, 0.149f, 1.0f}, 360.0f, DialogLayer);
        AddCaption(okObject, "Ok", DialogLayer);
    }
    // Ok acknowledges the dialog: its title says so, and the veil lifts, so the scene
    // brightens and its button takes taps again; the panel stays to show the new title.
    OnTap(okObject, ok.Dimensions(), [title, veil = WeakHandle<SceneObject>(veilObject)] {
        if (TextMesh* text = title.Get()) {
            text->SetText("Ok pressed");
        }
        if (SceneObject* object = veil.Get()) {
            // The veil's mesh and collider sit on this one object, so a single call ends both the
            // dimming and the blocking. Tapping Ok again changes nothing more.
            object->SetActive(false);
        }
    });
}

void RegisterDemoScene(Engine& engine, DemoSceneOptions options) {
    // The options are captured by value, because the builder can run after this call has returned.
    engine.Scenes().RegisterScene(DemoSceneName,
                                  [options](SceneObject& root) { BuildDemoScene(root, options); });
}

}  // namespace app

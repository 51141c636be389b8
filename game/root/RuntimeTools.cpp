/*
 * Makes or loads the pieces that visible things are put together from. The shade and white
 * textures and the shade material live in function-local statics and go through Kept, while the
 * plane, mesh and action makers return a new object on each call. All quads take their corner
 * order from Corners, so an update can replace the corners or the colours and leave the rest of
 * the mesh alone. The full-screen quad and the metre conversion need the root controller and throw
 * when there is none.
 */
#include "game/root/RuntimeTools.hpp"

#include "game/root/SceneController.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionRepeatForever.hpp"
#include "game/root/actions/ActionScaleBy.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/SpriteAttachPoints.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "platform/sprites/SpriteCollection.hpp"

#include <vector>

namespace Alpha {
namespace {

constexpr float DefaultDpi = 160.0f;
constexpr float MetresPerInch = 0.0254f;
constexpr float DefaultPulseScale = 0.05f;
constexpr float DefaultPulsePeriod = 0.8f;

// A kept asset, made again by `make` once it has been destroyed.
template <class T, class Make>
std::shared_ptr<T> Kept(std::shared_ptr<T>& kept, Make make) {
    // A shared pointer can still hold an asset that has been destroyed, so testing for null alone
    // would hand out a dead one.
    if (!kept || !kept->IsAlive()) {
        kept = make();
    }
    return kept;
}

// The order is bottom-left, top-left, top-right, bottom-right. The uvs and triangle indices in
// Quad depend on it, so a change here must be made there too.
std::vector<platform::Vector3> Corners(float x, float y, float w, float h) {
    return {{x, y, 0.0f}, {x, y + h, 0.0f}, {x + w, y + h, 0.0f}, {x + w, y, 0.0f}};
}

std::shared_ptr<platform::Mesh> Quad(float x, float y, float w, float h, platform::Color color) {
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(Corners(x, y, w, h));
    mesh->SetColors(std::vector<platform::Color>(4, color));
    mesh->SetUv({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    // Both triangles share the diagonal from bottom-left (0) to top-right (2).
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

template <class T>
std::shared_ptr<T> LoadOrReport(const std::string& path, bool throwException, const char* kind) {
    std::shared_ptr<T> asset = platform::Engine::Get().Resources().Load<T>(path);
    if (!asset) {
        const std::string message = std::string(kind) + " '" + path + "' is not found";
        // The message is logged before the throw, so a missing asset leaves a trace even when the
        // caller catches the error.
        platform::Log::Error(message);
        if (throwException) {
            throw platform::FileNotFoundError(message);
        }
    }
    return asset;
}

SceneController& Root() {
    SceneController* controller = SceneController::Instance();
    if (controller == nullptr) {
        throw platform::NullReferenceError("RuntimeTools: there is no root controller");
    }
    return *controller;
}

// Writes the depths into the collection's own definition, not into the sprite, so they apply to
// whatever else uses that definition. With z 0.5 and dz 0.1, three points get 0.5, 0.6 and 0.7. A
// z of 0 means "leave as they are", so a first depth of exactly 0 cannot be set this way.
void SetAttachPointsZ(platform::BaseSprite& sprite, float z, float dz) {
    const std::shared_ptr<platform::SpriteCollection>& collection = sprite.Collection();
    if (z == 0.0f || !collection || sprite.CurrentSprite() == nullptr) {
        return;
    }
    float next = z;
    for (platform::SpriteAttachPoint& point : collection->MutableDefinition(sprite.SpriteId()).attachPoints) {
        point.position.z = next;
        next += dz;
    }
}

}  // namespace

std::shared_ptr<platform::Texture> RuntimeTools::ShadeTexture2D() {
    static std::shared_ptr<platform::Texture> kept;
    return Kept(kept, [] { return ColorPlaneTexture2D({0.0f, 0.0f, 0.0f, 0.6f}, platform::TextureFormat::Alpha8); });
}

std::shared_ptr<platform::Texture> RuntimeTools::WhiteTexture2D() {
    static std::shared_ptr<platform::Texture> kept;
    return Kept(kept, [] { return ColorPlaneTexture2D(platform::Color::White(), platform::TextureFormat::Alpha8); });
}

std::shared_ptr<platform::Material> RuntimeTools::ShadeMaterial() {
    static std::shared_ptr<platform::Material> kept;
    return Kept(kept, [] {
        auto material = std::make_shared<platform::Material>(platform::Material::DefaultShader);
        // The shade texture is fetched only here, when the material is made; later calls return
        // the kept material without looking at the texture again.
        material->SetMainTex(ShadeTexture2D());
        return material;
    });
}

std::shared_ptr<platform::Texture> RuntimeTools::ColorPlaneTexture2D(platform::Color color, platform::TextureFormat tf) {
    auto texture = std::make_shared<platform::Texture>(2, 2, tf);
    texture->Fill(color);
    texture->Apply();
    return texture;
}

std::shared_ptr<platform::Mesh> RuntimeTools::CreateFullScreenMesh() {
    const platform::SpriteCamera* camera = Root().SpriteCamera();
    if (camera == nullptr) {
        throw platform::NullReferenceError("RuntimeTools: the root controller has no 2D camera");
    }
    // The extents are read once, so the mesh does not follow later changes of the camera or the
    // screen.
    const platform::Rect extents = camera->ScreenExtents();
    return Quad(extents.x, extents.y, extents.width, extents.height, platform::Color::White());
}

std::shared_ptr<platform::Mesh> RuntimeTools::CreateQuadMesh(float x, float y, float w, float h, platform::Color color) {
    std::shared_ptr<platform::Mesh> mesh = Quad(x, y, w, h, color);
    mesh->MarkDynamic();
    // Tangents and normals are the same at all four corners because the quad is flat.
    // UpdateQuadMesh keeps it in the z = 0 plane and can therefore leave them untouched.
    mesh->SetTangents(std::vector<platform::Vector4>(4, platform::Vector4{1.0f, 0.0f, 0.0f, -1.0f}));
    mesh->SetNormals(std::vector<platform::Vector3>(4, platform::Vector3{0.0f, 0.0f, -1.0f}));
    mesh->RecalculateBounds();
    return mesh;
}

void RuntimeTools::UpdateQuadMesh(platform::Mesh& mesh, float x, float y, float w, float h) {
    // Only the positions change: uvs and triangles stay, so a texture stretches with the
    // rectangle. The mesh must have the four corners of a quad made here.
    mesh.SetVertices(Corners(x, y, w, h));
    mesh.RecalculateBounds();
}

void RuntimeTools::UpdateQuadMesh(platform::Mesh& mesh, platform::Vector2 contentSize, platform::Vector2 anchorPoint) {
    // An anchor of (0, 1) with size (6, 2) gives the rectangle from (0, -2) to (6, 0), its
    // top-left corner at the origin.
    UpdateQuadMesh(mesh, -contentSize.x * anchorPoint.x, -contentSize.y * anchorPoint.y, contentSize.x, contentSize.y);
}

void RuntimeTools::UpdateQuadMesh(platform::Mesh& mesh, platform::Color color) {
    mesh.SetColors(std::vector<platform::Color>(4, color));
}

std::shared_ptr<platform::SpriteCollection> RuntimeTools::LoadSpriteCollectionData(const std::string& path,
                                                                                   bool throwException) {
    return LoadOrReport<platform::SpriteCollection>(path, throwException, "Atlas");
}

std::shared_ptr<platform::DynamicFont> RuntimeTools::LoadFontData(const std::string& path, bool throwException) {
    return LoadOrReport<platform::DynamicFont>(path, throwException, "Font");
}

platform::SpriteAttachPoints& RuntimeTools::CreateSpriteAttachPoints(platform::BaseSprite& sprite, float z, float dz) {
    // The depths are written first, so they are already in place when the component is added.
    SetAttachPointsZ(sprite, z, dz);
    return sprite.Object().AddComponent<platform::SpriteAttachPoints>();
}

void RuntimeTools::UpdateSpriteAttachPoints(platform::BaseSprite& sprite, float z, float dz) {
    SetAttachPointsZ(sprite, z, dz);
    // The rebuild happens even when z is 0 and the depths were left alone.
    sprite.Build();
}

float RuntimeTools::GetDPI() {
    const float dpi = platform::Engine::Get().Screen().Dpi();
    return dpi > 0.0f ? dpi : DefaultDpi;
}

float RuntimeTools::MetersToPoints(float m) {
    // Metres become inches, then pixels, then world units: 0.0254 m at 160 dots per inch is 160
    // pixels, which at 100 pixels per metre is 1.6 units.
    return m / MetresPerInch * GetDPI() / Root().PixelsPerMeter();
}

std::shared_ptr<Action> RuntimeTools::CreatePulseAction(int tag, float scaleBy, float period) {
    const float scale = scaleBy == 0.0f ? DefaultPulseScale : scaleBy;
    const float seconds = period == 0.0f ? DefaultPulsePeriod : period;
    // The two steps carry opposite amounts and take `period` seconds each, so a full pulse lasts
    // twice that: 1.6 s with the default.
    auto pulse = std::make_shared<ActionRepeatForever>(std::make_unique<ActionSequence>(
        std::make_unique<ActionEaseSinInOut>(std::make_unique<ActionScaleBy>(scale, seconds)),
        std::make_unique<ActionEaseSinInOut>(std::make_unique<ActionScaleBy>(-scale, seconds))));
    // The tag goes on the outer, repeating action, the one the caller receives, and not on the
    // steps inside it.
    pulse->Tag = tag;
    return pulse;
}

void RuntimeTools::SetLayer(platform::SceneObject& obj, int layer, bool recurse) {
    obj.SetLayer(layer);
    if (recurse) {
        for (platform::SceneObject* child : obj.Children()) {
            // Each child passes the layer on to its own children, so a whole branch is done before
            // the next sibling.
            SetLayer(*child, layer, true);
        }
    }
}

}  // namespace Alpha

/*
 * Draws an overlay around a hole centred on the object, out to corners derived from the screen
 * edges. Build places the object, generates the vertices and sets up the renderer, and the colour
 * calls have no effect before it. The vertices are kept in an array beside the mesh, so
 * ActionMoveTo can blend them and upload each step with RecalculateVertices. Trigger boxes can be
 * added around the hole or as a single box, and ActionMoveTo treats the single box specially.
 */
#include "ui/meshes/ShurikenMesh.hpp"

#include "game/root/actions/action_routing.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "ui/Palette.hpp"

namespace Alpha {

namespace {

std::vector<platform::Vector3> AsVector(const std::array<platform::Vector3, ShurikenVertexCount>& vertices) {
    return {vertices.begin(), vertices.end()};
}

platform::BoxCollider2D& AddTrigger(platform::SceneObject& object, platform::Vector2 size, platform::Vector2 offset) {
    auto& box = object.AddComponent<platform::BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize(size);
    box.SetOffset(offset);
    return box;
}

}  // namespace

void ShurikenMesh::Build(platform::Vector3 position, platform::Vector2 size, platform::Color color, float bounds) {
    Bound = bounds;
    Build(position, size, color);
}

void ShurikenMesh::Build(platform::Vector3 position, platform::Vector2 size, platform::Color color) {
    // The position goes first, because MakeMesh reads it back to place the outer corners.
    transform().SetPosition(position);
    MakeMesh(size, Bound);
    auto& filter = Object().AddComponent<platform::MeshFilter>();
    filter.SetSharedMesh(_mesh);
    _renderer = &Object().AddComponent<platform::MeshRenderer>();
    _renderer->SetSharedMaterial(platform::Engine::Get().Resources().Load<platform::Material>(MaterialAsset));
    _renderer->Material()->SetColor(color);
    _renderer->SetSortingOrder(0);
}

void ShurikenMesh::Build(const platform::BaseSprite& target, platform::Color color) {
    const platform::Vector3 size = target.GetBounds().size;
    Build(target.Object().transform().Position(), {size.x, size.y}, color);
}

void ShurikenMesh::TakeScreenEdges() {
    // Zero means not taken yet. A width or height that is already set is kept, along with the left
    // or bottom edge that goes with it.
    if (ScreenWidth == 0.0f) {
        ScreenWidth = Help::TargetScreenMax().x;
        ScreenLeft = Help::TargetScreenZero().x;
    }
    if (ScreenHeight == 0.0f) {
        ScreenHeight = Help::TargetScreenMax().y;
        ScreenBottom = Help::TargetScreenZero().y;
    }
}

void ShurikenMesh::MakeMesh(platform::Vector2 size, float bound) {
    Width = size.x;
    Height = size.y;
    Bound = bound;
    _mesh = std::make_shared<platform::Mesh>("ShurikenMesh");
    _mesh->MarkDynamic();
    TakeScreenEdges();
    _vertices = Generate(size, transform().Position(), Bound);
    _mesh->SetVertices(AsVector(_vertices));
    _mesh->SetUv({ShurikenUvs().begin(), ShurikenUvs().end()});
    _mesh->SetTriangles({ShurikenTriangles().begin(), ShurikenTriangles().end()});
    _mesh->RecalculateBounds();
    _mesh->RecalculateNormals();
}

std::array<platform::Vector3, ShurikenVertexCount> ShurikenMesh::Generate(platform::Vector2 size,
                                                                          platform::Vector3 position,
                                                                          float band) const {
    // 0.6 times the size each side: the hole is drawn 1.2 times as large as asked.
    const float w = size.x * 0.5f + size.x / 10.0f;
    const float h = size.y * 0.5f + size.y / 10.0f;
    // With a width of 100 and a band of 20, w is 60 and the lines lie at -60, -40, 40 and 60.
    const float xs[4] = {-w, band - w, w - band, w};
    const float ys[4] = {-h, band - h, h - band, h};
    std::array<platform::Vector3, ShurikenVertexCount> vertices{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            vertices[static_cast<std::size_t>(4 * row + column)] = {xs[column], ys[row], 0};
        }
    }
    // The mesh is in local coordinates, so the position is taken off the right and top edges: at x
    // = 10 with a ScreenWidth of 100, the right corners get local x = 90.
    const float px = position.x;
    const float py = position.y;
    vertices[16] = {px - ScreenWidth, py - ScreenHeight, 0};
    vertices[17] = {ScreenWidth - px, py - ScreenHeight, 0};
    vertices[18] = {ScreenWidth - px, ScreenHeight - py, 0};
    vertices[19] = {px - ScreenWidth, ScreenHeight - py, 0};
    return vertices;
}

// Gives write access to the stored vertex only; the mesh shows the change after
// RecalculateVertices(false).
platform::Vector3& ShurikenMesh::operator[](int i) {
    if (i < 0 || i >= ShurikenVertexCount) {
        throw platform::IndexOutOfRangeError();
    }
    return _vertices[static_cast<std::size_t>(i)];
}

// False uploads the stored vertices as they are; true overwrites them first, which discards edits
// made through operator[].
void ShurikenMesh::RecalculateVertices(bool regenerate) {
    if (regenerate) {
        _vertices = Generate({Width, Height}, transform().Position(), 0.0f);
    }
    if (_mesh) {
        _mesh->SetVertices(AsVector(_vertices));
    }
}

void ShurikenMesh::FadeIn() {
    if (_renderer == nullptr) {
        return;
    }
    SetColor(Palette::WhiteTransparent);
    // Stops a fade still running from an earlier call, so that two do not drive the same colour.
    if (_fadeTarget) {
        _fadeTarget->StopAllActions();
    }
    _fadeTarget = std::make_shared<ActionMeshRendererTarget>(*_renderer, true);
    // Fades to white at 0.6 alpha, starting from the transparent white set above.
    _fadeTarget->RunAction(std::make_shared<ActionColorTo>(platform::Color{1, 1, 1, 0.6f}, 0.6f));
}

// Four triggers fill the screen around the hole. They use Width and Height as asked, not the
// enlarged drawn hole, so a width of 100 leaves a gap of 100 in a drawn 120. The side boxes run
// the full screen height and overlap the top and bottom ones in the corners. The result is ordered
// left, top, right, bottom, unlike the order of creation.
std::array<platform::BoxCollider2D*, 4> ShurikenMesh::CreateHoleCollider() {
    const platform::Vector3 p = transform().Position();
    const float x = p.x;
    const float y = p.y;
    const float left = ScreenLeft;
    const float bottom = ScreenBottom;
    const float sw = ScreenWidth;
    const float sh = ScreenHeight;
    platform::SceneObject& object = Object();
    // On a 100 x 100 screen from 0, with a hole of 20 at (50, 50), this box is 100 x 40 with
    // offset (0, 30), so it spans y from 60 to 100.
    auto& top = AddTrigger(object, {sw - left, sh - y - Height / 2},
                           {(sw + left) / 2 - x, (sh - y + Height / 2) / 2});
    auto& leftBox = AddTrigger(object, {x - Width / 2 - left, sh - bottom},
                               {(left - x - Width / 2) / 2, (sh + bottom) / 2 - y});
    auto& right = AddTrigger(object, {sw - x - Width / 2, sh - bottom},
                             {(sw - x + Width / 2) / 2, (sh + bottom) / 2 - y});
    auto& bottomBox = AddTrigger(object, {sw - left, y - Height / 2 - bottom},
                                 {(sw + left) / 2 - x, (bottom - y - Height / 2) / 2});
    return {&leftBox, &top, &right, &bottomBox};
}

platform::BoxCollider2D& ShurikenMesh::CreateFullCollider() {
    const platform::Vector3 p = transform().Position();
    auto& box = Object().AddComponent<platform::BoxCollider2D>();
    box.SetIsTrigger(true);
    // Offsets are relative to the object, so its position is subtracted from the screen's centre:
    // a centre at 50 and an object at 30 give 20.
    box.SetOffset({(ScreenWidth + ScreenLeft) * 0.5f - p.x, (ScreenHeight + ScreenBottom) * 0.5f - p.y});
    return box;
}

// Removes every BoxCollider2D on the object, including those that were not added by this class.
void ShurikenMesh::ClearColliders() {
    for (auto* box : Object().GetComponents<platform::BoxCollider2D>()) {
        platform::Destroy(box);
    }
}

void ShurikenMesh::ClearColidersImmediate() {
    for (auto* box : Object().GetComponents<platform::BoxCollider2D>()) {
        platform::DestroyImmediate(box);
    }
}

platform::Vector3 ShurikenMesh::Position() const { return transform().Position(); }
void ShurikenMesh::SetPosition(platform::Vector3 position) { transform().SetPosition(position); }

platform::Color ShurikenMesh::Color() const {
    return _renderer != nullptr ? _renderer->Material()->Color() : platform::Color::White();
}

void ShurikenMesh::SetColor(platform::Color color) {
    if (_renderer != nullptr) {
        _renderer->Material()->SetColor(color);
    }
}

// Only position and colour are supported here; an action that reads or sets scale, rotation, local
// mode or visibility on this target raises NotImplementedError.
platform::Vector3 ShurikenMesh::Scale() const { throw platform::NotImplementedError(); }
void ShurikenMesh::SetScale(platform::Vector3) { throw platform::NotImplementedError(); }
platform::Vector3 ShurikenMesh::Rotation() const { throw platform::NotImplementedError(); }
void ShurikenMesh::SetRotation(platform::Vector3) { throw platform::NotImplementedError(); }
bool ShurikenMesh::ActionsLocalMode() const { throw platform::NotImplementedError(); }
void ShurikenMesh::SetActionsLocalMode(bool) { throw platform::NotImplementedError(); }
bool ShurikenMesh::Visible() const { throw platform::NotImplementedError(); }
void ShurikenMesh::SetVisible(bool) { throw platform::NotImplementedError(); }

void ShurikenMesh::RunAction(std::shared_ptr<Action> action) { RouteRunAction(*this, std::move(action)); }
void ShurikenMesh::StopAction(const Action& action) { RouteStopAction(*this, action); }
void ShurikenMesh::StopAction(int tag) { RouteStopAction(*this, tag); }
void ShurikenMesh::StopAllActions() { RouteStopAllActions(*this); }

void ShurikenMesh::OnDestroy() {
    // Like every action target, what runs on the mesh stops with it.
    StopAllActions();
    // The fade runs on a target of its own, so it is stopped separately.
    if (_fadeTarget) {
        _fadeTarget->StopAllActions();
        _fadeTarget.reset();
    }
}

ShurikenMesh::ActionMoveTo::ActionMoveTo(platform::Vector3 position, platform::Vector3 size, float duration,
                                         float bounds, float bubbleFactor)
    : ActionPositionTo(position, duration), _size(size), _bubbleFactor(bubbleFactor), _bounds(bounds) {}

void ShurikenMesh::ActionMoveTo::Start(IActionTarget& target) {
    auto* overlay = dynamic_cast<ShurikenMesh*>(&target);
    if (overlay == nullptr) {
        throw platform::InvalidCastError();
    }
    // The final size is stored at the start, so hole colliders created during the move already fit
    // the end size.
    overlay->Width = _size.x;
    overlay->Height = _size.y;
    // A negative value keeps the overlay's current band.
    if (_bounds >= 0.0f) {
        overlay->Bound = _bounds;
    }
    // The outer corners depend on the position, so the end shape is generated for the end
    // position, not the current one.
    const auto end = overlay->Generate({_size.x, _size.y}, _endValue, overlay->Bound);
    _startVertices = overlay->_vertices;
    for (std::size_t i = 0; i < ShurikenVertexCount; ++i) {
        _deltaVertices[i] = end[i] - _startVertices[i];
    }
    const float f = _bubbleFactor;
    // The swell pushes the outer grid lines out by the full factor and the inner ones by half: a
    // factor of 8 gives -8, -4, 4 and 8.
    const float steps[4] = {-f, -f / 2, f / 2, f};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            _swell[static_cast<std::size_t>(4 * row + column)] = {steps[column], steps[row], 0};
        }
    }
    // The outer corners do not swell, so the overlay's outer edge only follows the move.
    for (std::size_t i = 16; i < ShurikenVertexCount; ++i) {
        _swell[i] = {};
    }
    const auto boxes = overlay->Object().GetComponents<platform::BoxCollider2D>();
    // Only a lone box is tracked. The handle is weak because the box may be destroyed while the
    // action runs, and Update then skips it.
    _collider = boxes.size() == 1 ? platform::WeakHandle<platform::BoxCollider2D>(boxes.front())
                                  : platform::WeakHandle<platform::BoxCollider2D>();
    if (boxes.size() == 1) {
        _colliderOffset = boxes.front()->Offset();
    }
    ActionPositionTo::Start(target);
}

void ShurikenMesh::ActionMoveTo::Update(float t) {
    ActionPositionTo::Update(t);
    if (platform::BoxCollider2D* box = _collider.Get()) {
        // The offset shrinks by the distance moved, which holds the box in place while the object
        // travels: a _delta.x of 40 at t = 0.5 takes off 20.
        box->SetOffset(_colliderOffset - platform::Vector2{_delta.x, _delta.y} * t);
    }
    auto* overlay = static_cast<ShurikenMesh*>(_target);
    // Rises from 0 to 1 at the midpoint and falls back to 0: t = 0.25 and t = 0.75 both give 0.5.
    // At t = 1 the swell is gone and the vertices equal the generated end shape.
    const float s = t < 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
    for (std::size_t i = 0; i < ShurikenVertexCount; ++i) {
        overlay->_vertices[i] = _startVertices[i] + _deltaVertices[i] * t + _swell[i] * s;
    }
    // Passing true would regenerate the vertices and lose the blend just written.
    overlay->RecalculateVertices(false);
}

}  // namespace Alpha

#pragma once

#include "game/root/SceneComponent.hpp"
#include "game/root/actions/ActionRendererTarget.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/IActionTarget.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "ui/meshes/shuriken_grid.hpp"

#include <array>
#include <memory>
#include <vector>

namespace platform {
class BaseSprite;
class BoxCollider2D;
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace Alpha {

// Darkens the whole screen but a rectangular hole with soft, rounded edges
// ("Materials/Hole" over the shuriken grid: a clear middle cell, a band of width Bound
// shading to the colour, an outer ring carrying the colour to the screen's edges): the
// gameplay scene's edge vignette and its mist. ActionMoveTo moves and reshapes the hole,
// swelling on the way. The overlay is its own action target: position and colour only.
//
// The screen's right and top edges (ScreenWidth, ScreenHeight) come from the 2D camera's
// visible rectangle when they are 0 as the mesh is made, and with them its left and
// bottom edges (ScreenLeft, ScreenBottom), which the hole colliders reach; a caller that
// sets the right and top edges itself keeps its left and bottom ones (0 unless set).
class ShurikenMesh : public SceneComponent, public IActionTarget {
public:
    // Moves the overlay to a position and reshapes its hole to a size; the hole grows by up
    // to bubbleFactor at each grid line at half time and settles exactly at the end. A box
    // collider alone on the object stays where it is on the screen.
    class ActionMoveTo final : public ActionPositionTo {
    public:
        // `bounds` < 0 keeps the overlay's band width.
        ActionMoveTo(platform::Vector3 position, platform::Vector3 size, float duration, float bounds,
                     float bubbleFactor);

        void Start(IActionTarget& target) override;
        void Update(float t) override;

    private:
        std::array<platform::Vector3, ShurikenVertexCount> _startVertices{};
        std::array<platform::Vector3, ShurikenVertexCount> _deltaVertices{};
        std::array<platform::Vector3, ShurikenVertexCount> _swell{};
        platform::Vector3 _size;
        float _bubbleFactor;
        float _bounds;
        platform::WeakHandle<platform::BoxCollider2D> _collider;
        platform::Vector2 _colliderOffset;
    };

    static constexpr const char* MaterialAsset = "Materials/Hole";

    float ScreenWidth = 0.0f;
    float ScreenHeight = 0.0f;
    float ScreenLeft = 0.0f;
    float ScreenBottom = 0.0f;
    // The hole's size as requested (it is drawn 1.2 times as large).
    float Width = 0.0f;
    float Height = 0.0f;
    // Width of the soft band inside the hole's edge.
    float Bound = 0.0f;

    void Build(platform::Vector3 position, platform::Vector2 size, platform::Color color, float bounds);
    void Build(platform::Vector3 position, platform::Vector2 size, platform::Color color);
    // Over the sprite's position and the size of its bounds.
    void Build(const platform::BaseSprite& target, platform::Color color);

    // Vertex i of the current geometry; a change reaches the mesh at RecalculateVertices.
    platform::Vector3& operator[](int i);
    // Gives the current vertices to the mesh; `regenerate` first makes them again from
    // Width, Height, the position and the screen's edges, without a band.
    void RecalculateVertices(bool regenerate);

    // Fades the overlay in from clear to a 0.6 white over 0.6 s.
    void FadeIn();

    // Four trigger boxes covering the screen but the hole, as left, top, right, bottom.
    std::array<platform::BoxCollider2D*, 4> CreateHoleCollider();
    // One trigger box centred on the screen, of the platform's default size.
    platform::BoxCollider2D& CreateFullCollider();
    // At the end of the frame, or at once.
    void ClearColliders();
    void ClearColidersImmediate();

    const std::shared_ptr<platform::Mesh>& Mesh() const { return _mesh; }
    platform::MeshRenderer* Renderer() const { return _renderer; }

    // The action target: the world position and the material's colour; the rest is not
    // implemented and raises NotImplementedError.
    platform::Vector3 Position() const override;
    void SetPosition(platform::Vector3 position) override;
    platform::Color Color() const override;
    void SetColor(platform::Color color) override;
    platform::Vector3 Scale() const override;
    void SetScale(platform::Vector3 scale) override;
    platform::Vector3 Rotation() const override;
    void SetRotation(platform::Vector3 degrees) override;
    bool ActionsLocalMode() const override;
    void SetActionsLocalMode(bool local) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    void RunAction(std::shared_ptr<Action> action) override;
    void StopAction(const Action& action) override;
    void StopAction(int tag) override;
    void StopAllActions() override;
    bool Exists() const override { return IsAlive(); }

protected:
    void OnDestroy() override;

private:
    std::array<platform::Vector3, ShurikenVertexCount> Generate(platform::Vector2 size, platform::Vector3 position,
                                                                float band) const;
    void MakeMesh(platform::Vector2 size, float bound);
    void TakeScreenEdges();

    platform::MeshRenderer* _renderer = nullptr;
    std::shared_ptr<platform::Mesh> _mesh;
    std::shared_ptr<ActionMeshRendererTarget> _fadeTarget;
    std::array<platform::Vector3, ShurikenVertexCount> _vertices{};
};

}  // namespace Alpha

#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"
#include "ui/controls/KGUI.hpp"

#include <cstdint>
#include <memory>

namespace platform {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace platform

namespace Alpha {

// The base of the gradient panels and frames: a control drawn by a mesh it fills itself and
// a material copy of its own. Setters only mark pending steps; the steps run once in the
// next frame (or at once through UpdateView), geometry first, then the material. The object
// gets a mesh holder and a renderer with the component.
class GradientMesh : public KGUI {
public:
    enum DirtyFlags : std::uint8_t { None = 0, Mesh = 1, Material = 2 };

    platform::Vector2 ContentSize() const { return _contentSize; }
    void SetContentSize(platform::Vector2 size);
    platform::Color Color1() const { return _color1; }
    void SetColor1(platform::Color color);
    platform::Color Color2() const { return _color2; }
    void SetColor2(platform::Color color);
    float Opacity() const { return _opacity; }
    // Also the alpha of the action colour, so colour and opacity actions fade the gradient.
    void SetOpacity(float opacity);

    // Only the alpha reaches the drawing (as Opacity); red, green and blue are kept only.
    void SetColor(platform::Color color) override;

    // Runs both steps when forced or when anything is pending.
    void UpdateView(bool force);

    platform::MeshFilter* Filter();
    platform::MeshRenderer* Renderer();

    std::uint8_t Dirty() const { return _dirty; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Each runs when `force` is true or its own flag is set, and clears only that flag.
    virtual void RebuildMesh(bool force) = 0;
    virtual void UpdateMaterial(bool force) = 0;

    void MarkDirty(DirtyFlags flag) { _dirty |= flag; }
    void ClearDirty(DirtyFlags flag) { _dirty &= static_cast<std::uint8_t>(~flag); }
    bool IsPending(bool force, DirtyFlags flag) const { return force || (_dirty & flag) != 0; }

    // The owned mesh, made dynamic and not saved on first use, and handed to the holder
    // when it holds another.
    platform::Mesh& OwnMesh();
    void ShowOwnMesh();
    // A copy of the named material, made on first use; handed to the renderer when it
    // holds another.
    platform::Material& OwnMaterial(const char* resource);
    // OwnMaterial with the gradient's "_color1", "_color2" and "_opacity" set.
    platform::Material& PaintOwnMaterial(const char* resource);
    void ShowOwnMaterial();

private:
    platform::Vector2 _contentSize{400.0f, 400.0f};
    platform::Color _color1 = platform::Color::White();
    platform::Color _color2{0.5f, 0.5f, 0.5f, 1.0f};
    float _opacity = 1.0f;
    platform::MeshFilter* _filter = nullptr;
    platform::MeshRenderer* _renderer = nullptr;
    std::shared_ptr<platform::Mesh> _mesh;
    std::shared_ptr<platform::Material> _material;
    std::uint8_t _dirty = None;
};

}  // namespace Alpha

/*
 * Holds the state and the owned drawing resources that concrete gradient shapes build on. Setters
 * that see a change mark geometry or material as pending, and Update hands pending work to the
 * RebuildMesh and UpdateMaterial of the derived class. Those can fetch the mesh and material
 * through the Own methods, which create them on first use, and attach them through the Show
 * methods. Opacity and the alpha of the base colour are kept equal from both sides.
 */
#include "ui/meshes/GradientMesh.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "ui/meshes/flat_mesh.hpp"

namespace Alpha {

void GradientMesh::Awake() {
    KGUI::Awake();
    Filter();
    Renderer();
}

void GradientMesh::SetContentSize(platform::Vector2 size) {
    if (!(size == _contentSize)) {
        _contentSize = size;
        MarkDirty(Mesh);
    }
}

void GradientMesh::SetColor1(platform::Color color) {
    if (!(color == _color1)) {
        _color1 = color;
        MarkDirty(Material);
    }
}

void GradientMesh::SetColor2(platform::Color color) {
    if (!(color == _color2)) {
        _color2 = color;
        MarkDirty(Material);
    }
}

void GradientMesh::SetOpacity(float opacity) {
    if (opacity != _opacity) {
        _opacity = opacity;
        platform::Color color = Color();
        color.a = opacity;
        // The qualified call stores the colour without going through an override, so the mark is
        // set here.
        KGUI::SetColor(color);
        MarkDirty(Material);
    }
}

void GradientMesh::SetColor(platform::Color color) {
    KGUI::SetColor(color);
    // Red, green and blue are already stored above; a change in them alone needs no repaint.
    if (color.a != _opacity) {
        _opacity = color.a;
        MarkDirty(Material);
    }
}

void GradientMesh::UpdateView(bool force) {
    if (force || _dirty != None) {
        RebuildMesh(force);
        UpdateMaterial(force);
    }
}

platform::MeshFilter* GradientMesh::Filter() {
    return CachedComponent(_filter, Object());
}

platform::MeshRenderer* GradientMesh::Renderer() {
    return CachedComponent(_renderer, Object());
}

void GradientMesh::Start() {
    KGUI::Start();
    RebuildMesh(true);
    UpdateMaterial(true);
}

void GradientMesh::Update() {
    UpdateView(false);
}

void GradientMesh::OnDestroy() {
    if (_mesh) {
        _mesh->Destroy();
        _mesh.reset();
    }
    if (_material) {
        _material->Destroy();
        _material.reset();
    }
    KGUI::OnDestroy();
}

platform::Mesh& GradientMesh::OwnMesh() {
    if (!_mesh) {
        _mesh = MakeDynamicMesh(Object().Name());
    }
    return *_mesh;
}

void GradientMesh::ShowOwnMesh() {
    if (Filter()->SharedMesh() != _mesh) {
        // OwnMesh must have run before this, or _mesh is still null and the holder would be given
        // nothing to draw.
        Filter()->SetSharedMesh(_mesh);
    }
}

platform::Material& GradientMesh::OwnMaterial(const char* resource) {
    if (!_material) {
        // `resource` counts only while no copy exists; a later call with another name still
        // returns the first copy.
        _material = CopyMaterialAsset(resource);
    }
    return *_material;
}

platform::Material& GradientMesh::PaintOwnMaterial(const char* resource) {
    platform::Material& material = OwnMaterial(resource);
    material.SetColor("_color1", _color1);
    material.SetColor("_color2", _color2);
    material.SetFloat("_opacity", _opacity);
    return material;
}

void GradientMesh::ShowOwnMaterial() {
    if (Renderer()->SharedMaterial() != _material) {
        Renderer()->SetSharedMaterial(_material);
    }
}

}  // namespace Alpha

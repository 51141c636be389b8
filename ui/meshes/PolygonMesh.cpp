/*
 * Draws a filled polygon in one colour, triangulated from its outline. The colour mode decides
 * where that colour lives: in the vertex colours, with the loaded material shared, or in a private
 * material copy. It therefore also decides which step a colour change marks and whether the
 * material may be destroyed. Setters only mark work in _dirty, and Update serves it through
 * UpdateView, mesh first and then material.
 */
#include "ui/meshes/PolygonMesh.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "ui/meshes/flat_mesh.hpp"
#include "ui/meshes/Triangulator.hpp"

namespace Alpha {

void PolygonMesh::Awake() {
    Filter();
    Renderer();
    // Forcing both steps gives the object a mesh and a material from the start; with no vertices
    // set yet, the mesh is simply empty.
    UpdateMesh(true);
    UpdateMaterial(true);
}

void PolygonMesh::Update() {
    UpdateView();
}

void PolygonMesh::OnDestroy() {
    if (_mesh) {
        _mesh->Destroy();
        _mesh.reset();
    }
    // The shared resource material is never destroyed.
    if (_colorMode == PolygonColorMode::Material && _material) {
        _material->Destroy();
    }
    _material.reset();
}

void PolygonMesh::SetVertices(std::vector<platform::Vector3> vertices) {
    // Triangulation must come first, since the next line moves the vertices away.
    _triangles = Triangulator::Triangulate(vertices, 0);
    _vertices = std::move(vertices);
    _dirty |= UpdateMeshFlag;
}

void PolygonMesh::SetColor(platform::Color color) {
    _color = color;
    // Only the step that carries the colour in the current mode is marked.
    _dirty |= _colorMode == PolygonColorMode::Mesh ? UpdateMeshFlag : UpdateMaterialFlag;
}

void PolygonMesh::SetColorMode(PolygonColorMode mode) {
    if (mode == _colorMode) {
        return;
    }
    // This tests the old mode, so it must run before _colorMode changes: only in Material mode is
    // _material a private copy, while in Mesh mode it may be the shared resource that others draw
    // with.
    if (_colorMode == PolygonColorMode::Material && _material) {
        _material->Destroy();
    }
    _material.reset();
    _colorMode = mode;
    _dirty |= UpdateMeshFlag | UpdateMaterialFlag;
}

platform::Vector2 PolygonMesh::Size() const {
    if (!_mesh) {
        return {};
    }
    // These are the bounds of the last upload; vertices set since then count only after UpdateMesh
    // has run.
    const platform::Vector3 size = _mesh->Bounds().size;
    return {size.x, size.y};
}

void PolygonMesh::UpdateView() {
    if (_dirty != None) {
        UpdateMesh(false);
        UpdateMaterial(false);
    }
}

void PolygonMesh::UpdateMesh(bool force) {
    if (!force && (_dirty & UpdateMeshFlag) == 0) {
        return;
    }
    if (!_mesh) {
        _mesh = std::make_shared<platform::Mesh>(Object().Name());
        _mesh->MarkDynamic();
        _mesh->SetDontSave(true);
    }
    _mesh->Clear();
    const std::vector<platform::Vector3> vertices = _vertices.value_or(std::vector<platform::Vector3>{});
    const std::size_t count = vertices.size();
    _mesh->SetVertices(vertices);
    _mesh->SetNormals({});
    _mesh->SetTangents({});
    if (_colorMode == PolygonColorMode::Mesh) {
        _mesh->SetColors(std::vector<platform::Color>(count, _color));
    }
    _mesh->SetUv(std::vector<platform::Vector2>(count, platform::Vector2{0.0f, 0.0f}));
    _mesh->SetTriangles(_triangles);
    _mesh->RecalculateBounds();
    if (Filter()->SharedMesh() != _mesh) {
        Filter()->SetSharedMesh(_mesh);
    }
    _dirty &= static_cast<std::uint8_t>(~UpdateMeshFlag);
}

void PolygonMesh::UpdateMaterial(bool force) {
    if (!force && (_dirty & UpdateMaterialFlag) == 0) {
        return;
    }
    if (!_material) {
        std::shared_ptr<platform::Material> shared =
            platform::Engine::Get().Resources().Load<platform::Material>(MaterialAsset);
        // If the load yields nothing, a new material under the same name takes its place, so
        // _material is never null below.
        if (!shared) {
            shared = std::make_shared<platform::Material>(std::string(MaterialAsset));
        }
        if (_colorMode == PolygonColorMode::Material) {
            _material = std::make_shared<platform::Material>(*shared);
            _material->SetDontSave(true);
        } else {
            _material = std::move(shared);
        }
    }
    // In Mesh mode the colour must stay off the material, because setting it would recolour
    // everything else that draws with the shared resource.
    if (_colorMode == PolygonColorMode::Material) {
        _material->SetColor(_color);
    }
    if (Renderer()->SharedMaterial() != _material) {
        Renderer()->SetSharedMaterial(_material);
    }
    _dirty &= static_cast<std::uint8_t>(~UpdateMaterialFlag);
}

platform::MeshFilter* PolygonMesh::Filter() {
    return CachedComponent(_filter, Object());
}

platform::MeshRenderer* PolygonMesh::Renderer() {
    return CachedComponent(_renderer, Object());
}

}  // namespace Alpha

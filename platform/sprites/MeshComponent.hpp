#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"

#include <memory>
#include <string>

namespace platform {

class Mesh;

// Base of the sprite kit's components that draw a mesh of their own through their
// object's MeshFilter and MeshRenderer: it adds those when missing, makes the mesh at
// creation (named after the kind of component) and destroys it with the component.
class MeshComponent : public Component {
public:
    int SortingOrder() const;
    void SetSortingOrder(int order);
    MeshRenderer* Renderer() const { return _renderer.Get(); }

protected:
    explicit MeshComponent(std::string meshName) : _meshName(std::move(meshName)) {}

    void Awake() override;
    void OnDestroy() override;

    // The own mesh; null before creation and after destruction.
    Mesh* OwnMesh() const;
    // Hands the own mesh and `material` to the filter and renderer where they hold others.
    void Show(const std::shared_ptr<Material>& material);

private:
    std::string _meshName;
    std::shared_ptr<Mesh> _mesh;
    WeakHandle<MeshFilter> _filter;
    WeakHandle<MeshRenderer> _renderer;
};

}  // namespace platform

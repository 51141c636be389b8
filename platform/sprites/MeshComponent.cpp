/*
 * Gives a component its own mesh and shows it through the filter and renderer of the same object.
 * Awake finds or adds both and makes the mesh; until then the sorting order reads 0 and setting it
 * does nothing.
 */
#include "platform/sprites/MeshComponent.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/render/Mesh.hpp"

namespace platform {

void MeshComponent::Awake() {
    MeshFilter* filter = Object().GetComponent<MeshFilter>();
    _filter = filter != nullptr ? filter : &Object().AddComponent<MeshFilter>();
    MeshRenderer* renderer = Object().GetComponent<MeshRenderer>();
    _renderer = renderer != nullptr ? renderer : &Object().AddComponent<MeshRenderer>();
    _mesh = std::make_shared<Mesh>(_meshName);
    _mesh->SetDontSave(true);
    _filter->SetSharedMesh(_mesh);
}

void MeshComponent::OnDestroy() {
    if (_mesh) {
        _mesh->Destroy();
    }
}

// The pointer is still held after OnDestroy, so being alive has to be asked as well.
Mesh* MeshComponent::OwnMesh() const {
    return _mesh && _mesh->IsAlive() ? _mesh.get() : nullptr;
}

// Sets only what differs, so repeated calls with the same material change nothing.
void MeshComponent::Show(const std::shared_ptr<Material>& material) {
    if (_filter && _filter->SharedMesh() != _mesh) {
        _filter->SetSharedMesh(_mesh);
    }
    if (_renderer && _renderer->SharedMaterial() != material) {
        _renderer->SetSharedMaterial(material);
    }
}

int MeshComponent::SortingOrder() const {
    return _renderer ? _renderer->SortingOrder() : 0;
}

void MeshComponent::SetSortingOrder(int order) {
    if (_renderer) {
        _renderer->SetSortingOrder(order);
    }
}

}  // namespace platform

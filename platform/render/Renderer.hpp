#pragma once

#include "platform/engine/Component.hpp"

#include <memory>

namespace platform {

class Material;
class Mesh;

// Base of the components that draw a mesh with a material. Within one camera renderers
// draw by sorting order (smaller first), then back to front by world z (larger z first,
// as smaller z is nearer), in scene order where both are equal (draw_order.hpp).
//
// SharedMaterial is the material as given (often shared by many renderers). Material()
// is the renderer's own material: on first use it becomes a copy of the shared one (or a
// new default material when there is none), which replaces the shared one for drawing and
// is destroyed with the renderer.
class Renderer : public Component {
public:
    std::shared_ptr<platform::Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<platform::Material> material);
    std::shared_ptr<platform::Material> Material();
    // Makes `material` this renderer's own; it is destroyed with the renderer.
    void SetMaterial(std::shared_ptr<platform::Material> material);

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The mesh to draw this frame, in the object's local space; null draws nothing.
    virtual const Mesh* DrawnMesh() const = 0;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<platform::Material> _material;
    bool _ownsMaterial = false;
    int _sortingOrder = 0;
};

}  // namespace platform

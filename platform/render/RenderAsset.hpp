#pragma once

#include "platform/engine/EngineObject.hpp"

#include <string>
#include <utility>

namespace platform {

// Base of the drawing resources (textures, meshes, materials). They are shared through
// std::shared_ptr between the components that draw them and the resource cache; Destroy()
// ends one at once for every holder: it reads as not alive, WeakHandles to it read null,
// renderers skip it, and its data is released. The memory goes with the last holder.
class RenderAsset : public EngineObject {
public:
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Marks a resource made in code that a scene file would not keep; recorded only, as
    // scenes here are never saved.
    bool DontSave() const { return _dontSave; }
    void SetDontSave(bool dontSave) { _dontSave = dontSave; }

    void Destroy() {
        if (IsAlive()) {
            ReleaseData();
            MarkDestroyed();
        }
    }

protected:
    RenderAsset() = default;
    explicit RenderAsset(std::string name) : _name(std::move(name)) {}
    virtual void ReleaseData() {}

private:
    std::string _name;
    bool _dontSave = false;
};

}  // namespace platform

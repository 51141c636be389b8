#pragma once

#include "platform/engine/EngineObject.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

// A named set of root objects. Scenes are made by the SceneManager (loaded from a
// registered builder, created empty, or the persistent scene) and owned by it; a scene
// stays alive until it has been unloaded or merged away; its memory goes at the end of that
// frame, so keep a scene across frames as a WeakHandle<Scene>. Several loaded scenes may
// share a name (the same scene loaded twice).
class Scene final : public EngineObject {
public:
    ~Scene() override;

    const std::string& Name() const { return _name; }
    // True once built, until its unloading starts.
    bool IsLoaded() const { return _loaded; }
    std::size_t RootCount() const { return _roots.size(); }
    // The root objects at this moment, in order.
    std::vector<SceneObject*> GetRootObjects() const;
    // The first root object of that name, or null.
    SceneObject* FindRootObject(std::string_view name) const;

private:
    friend class Lifecycle;
    friend class SceneManager;
    friend class SceneObject;

    explicit Scene(std::string name);

    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    bool _loaded = false;
};

}  // namespace platform

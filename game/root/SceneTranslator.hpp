#pragma once

#include "game/root/actions/ActionCallFunc.hpp"
#include "platform/engine/AsyncOperation.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <memory>

namespace Alpha {

// What one scene switch looks like (SceneTranslatorManager runs it). The manager fills in
// the old scene's root and the load, and the new root once the load is done; the
// translator animates the two roots and sets OperationCompete when its transition has
// finished, in the frame it starts or later.
class SceneTranslator {
public:
    virtual ~SceneTranslator() = default;

    std::shared_ptr<platform::AsyncOperation> SceneLoading;
    platform::WeakHandle<platform::SceneObject> OldScene;
    platform::WeakHandle<platform::SceneObject> NewScene;
    bool OperationCompete = false;

    // The hard cut: destroys the old root, forgets the load and completes. Subclasses
    // animate first and end with this.
    virtual void AnimateTranslation();

protected:
    // The last step of a subclass's animation: the base form above, skipped when the
    // animation outlives a translator that was dropped unfinished.
    std::unique_ptr<ActionCallFunc> Completion();

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Alpha

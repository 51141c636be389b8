#pragma once

#include "game/root/IDialogsPool.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/RoutineHandle.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <deque>
#include <vector>

namespace platform {
class Routine;
class SceneObject;
class TouchLayer;
class Transform;
}  // namespace platform

namespace Alpha {

class Dialog;

// Puts dialogs on screen one at a time: a first-come queue for ordinary dialogs and a
// priority stack for a dialog opened over the open one (the covered one is hidden and comes
// back when the newer one closes; the stack always goes before the queue). Dialogs live
// under the modal camera ("Prefabs/modalCamera", kept across scene changes), so a dialog
// asked for during a scene switch opens in the new scene once the switch has ended. The
// root controller makes the one pool at start-up through the factory app/ installs. Main
// thread only.
class DialogsPool final : public IDialogsPool {
public:
    static constexpr const char* ModalCameraAsset = "Prefabs/modalCamera";

    // Instantiates the modal camera at the screen centre, inactive and persistent, with a
    // collider over the whole screen, and puts its touch layer first in the touch manager.
    DialogsPool();
    ~DialogsPool() override;

    // The root controller's pool; null when none was made.
    static DialogsPool* Current();

    // Queues the dialog; it opens at once when nothing is open and no scene switch runs.
    void ShowDialog(Dialog& dialog);
    // Opens the dialog over the open one, which is hidden and comes back when this one
    // closes; with nothing open it is ShowDialog. When the open dialog is already closing it
    // is not hidden again: the new dialog waits on the stack until it has left.
    void ShowDialogImmediate(Dialog& dialog);
    // Opens the next dialog, or goes idle (touch on, camera inactive) when none waits.
    void ShowNext(bool fast);
    // Whether dialogs wait for a scene switch; starts the wait when one has just begun.
    bool IsNeedToWait();

    // A stacked dialog comes back when the open one closes.
    bool IsBackAction() const;
    // Queued dialogs.
    int Length() const;
    // Queued and stacked dialogs, not the open one.
    int Count() const;
    platform::Transform& Root() const;
    Dialog* CurrentDialog() const { return _current.Get(); }

    // The open dialog is being destroyed without having closed (a scene switch, say).
    void CurrentDestroyed(const Dialog& dialog);

private:
    void Enqueue(Dialog& dialog);
    platform::Routine WaitForLoadingComplete();

    static inline DialogsPool* s_current = nullptr;

    platform::WeakHandle<platform::SceneObject> _camera;
    platform::WeakHandle<Dialog> _current;
    std::deque<platform::WeakHandle<Dialog>> _basePool;
    std::vector<platform::WeakHandle<Dialog>> _priorityPool;
    platform::TouchLayer* _cameraLayer = nullptr;
    platform::RoutineHandle _waitForLoadingComplete;
};

}  // namespace Alpha

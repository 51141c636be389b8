#pragma once

#include "framework/core/DialogShade.hpp"
#include "framework/core/Event.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Scene;
}

namespace Ostra {

class Dialog;
class DialogIntention;
class SceneTransition;

// Opens the framework's dialogs one at a time through the framework's scene manager.
// Ordinary requests (QueueDialog) wait until no dialog shows; urgent ones (OpenDialog) hide
// the dialog showing, which is stacked and shown again, most recently hidden first, when
// the urgent one has closed. From the first dialog that loads or is shown again until the
// queues and the stack are empty at a close, the shade covers the screen behind and the
// music is muffled (the framework sound manager's low-pass). A manager without a shade logs
// that once and opens its dialogs unshaded.
//
// States: idle (nothing shown, nothing running), loading (an in-transition runs), showing,
// closing and hiding (an out-transition runs). Every frame in idle opens the next dialog.
class DialogManager : public platform::Component {
public:
    static DialogManager* Instance();

    platform::WeakHandle<DialogShade> Shade;

    // Queued requests and the dialog shown; hidden dialogs do not count.
    int TotalDialogs() const;
    void QueueDialog(const std::shared_ptr<DialogIntention>& intention);
    void OpenDialog(const std::shared_ptr<DialogIntention>& intention);
    // Cancels every request and dialog of that name: silently, or reporting their results.
    void CloseAll(const std::string& name, bool invokeResults);
    // Closes the dialog shown with `outTransition` (Dialog::Close calls it).
    void CloseDialog(const std::shared_ptr<SceneTransition>& outTransition);

    Dialog* ActiveDialog() const;
    std::size_t HiddenDialogCount() const { return _hidedDialogs.size(); }
    bool TransitionRunning() const { return _activeTransition != nullptr; }

    static void ResetInstance() { _instance.Reset(); }

protected:
    void Update() override;

private:
    using Queue = std::deque<std::shared_ptr<DialogIntention>>;

    void OpenNext();
    bool TakeNext(Queue& queue);
    void Load(const std::shared_ptr<DialogIntention>& intention);
    bool ShowHidden();
    void TryHideShade();
    void ShowShade();
    bool ShadeShown() const;
    void HideDialog(Dialog& dialog);
    void AttachEndHandler(const std::shared_ptr<SceneTransition>& transition,
                          std::function<void(platform::Scene*)> handler);
    void DetachEndHandlers(const SceneTransition& transition);
    void OnOutEnd(const platform::WeakHandle<Dialog>& closed);
    void OnHideEnd();

    static inline platform::WeakHandle<DialogManager> _instance;

    Queue _queue;
    Queue _priorityQueue;
    std::vector<platform::WeakHandle<Dialog>> _hidedDialogs;
    platform::WeakHandle<Dialog> _activeDialog;
    std::shared_ptr<SceneTransition> _activeTransition;
    // The request whose scene loads: the queues have let it go and its dialog does not hold
    // it yet. Its transitions' handlers hold it only weakly, so nothing keeps it in a cycle.
    std::shared_ptr<DialogIntention> _loading;
    // The manager's end handlers attached to transitions, so they can be taken off again.
    std::vector<std::pair<std::weak_ptr<SceneTransition>, Event<platform::Scene*>::Token>> _endHandlers;
    // Stands for the shade's state when there is none.
    bool _unshadedShown = false;
    bool _missingShadeLogged = false;
};

}  // namespace Ostra

/*
 * Runs a state machine over two queues and a stack of hidden dialogs, with OpenNext choosing what
 * comes up. TakeNext takes a request off its queue, Load adds a handler that makes its dialog
 * active once the scene has loaded, and Dialog::Close comes back through CloseDialog. A set
 * _activeTransition or a present _activeDialog means busy; with neither, Update calls OpenNext
 * every frame. The end handlers must clear _activeTransition, or no further dialog opens.
 * Cancelling a waiting request only marks it; the mark is read when the request is taken.
 */
#include "framework/core/dialog/DialogManager.hpp"

#include "framework/core/EngineClassesExtensions.hpp"
#include "framework/core/FrameworkGame.hpp"
#include "framework/core/dialog/Dialog.hpp"
#include "framework/core/dialog/DialogIntention.hpp"
#include "framework/core/scenes/ImmediateSceneTransition.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/sound/SoundManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>

namespace Ostra {

namespace {

// A dialog counts as present only while its scene is loaded.
bool Present(const platform::WeakHandle<Dialog>& dialog) {
    const Dialog* shown = dialog.Get();
    return shown != nullptr && shown->Object().GetScene().IsLoaded();
}

void SetLowpass(bool enable) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->Lowpass(enable);
    }
}

}  // namespace

DialogManager* DialogManager::Instance() {
    // The handle is weak, so after the component is destroyed it reads as empty and InitSingleton
    // runs again.
    if (!_instance) {
        _instance = FrameworkGame::InitSingleton<DialogManager>();
    }
    return _instance.Get();
}

Dialog* DialogManager::ActiveDialog() const {
    return Present(_activeDialog) ? _activeDialog.Get() : nullptr;
}

int DialogManager::TotalDialogs() const {
    return static_cast<int>(_queue.size() + _priorityQueue.size()) + (Present(_activeDialog) ? 1 : 0);
}

void DialogManager::QueueDialog(const std::shared_ptr<DialogIntention>& intention) {
    if (Present(_activeDialog) || _activeTransition) {
        _queue.push_back(intention);
    } else {
        // In idle an ordinary request goes through the priority queue too, so one queued by a
        // result handler during a close opens before the hidden dialogs and before older entries
        // of _queue.
        OpenDialog(intention);
    }
}

void DialogManager::OpenDialog(const std::shared_ptr<DialogIntention>& intention) {
    _priorityQueue.push_back(intention);
    OpenNext();
}

void DialogManager::Update() {
    if (!Present(_activeDialog) && !_activeTransition) {
        OpenNext();
    }
}

void DialogManager::OpenNext() {
    // Urgent requests come first, then hidden dialogs, then ordinary requests. Example: A shows
    // and B is urgent. The first pass hides A and returns; OnHideEnd calls again and B loads;
    // after B closes, Update calls with the priority queue empty and ShowHidden brings A back
    // before _queue is looked at.
    if (!_priorityQueue.empty()) {
        if (_activeTransition) {
            // The request stays queued in either case. An active dialog that is present means it
            // is being hidden or closed, which is normal; otherwise another scene is still
            // loading, hence the warning.
            if (!Present(_activeDialog)) {
                platform::Log::Warning(
                    "Dialog Manager: Do not open dialogs through the Open method while another dialog is still "
                    "loading! (" +
                    _activeTransition->SceneName + ")");
            }
            return;
        }
        if (Dialog* shown = ActiveDialog()) {
            HideDialog(*shown);
            return;
        }
        // False means that the waiting urgent requests were all cancelled. Hidden and ordinary
        // dialogs then get their turn on a later Update.
        if (!TakeNext(_priorityQueue)) {
            TryHideShade();
            return;
        }
    } else if (!ShowHidden() && !TakeNext(_queue)) {
        TryHideShade();
        return;
    }
    // When one dialog follows another the shade is still up, so neither it nor the low-pass is
    // switched on again.
    if (!ShadeShown()) {
        ShowShade();
        SetLowpass(true);
    }
}

void DialogManager::HideDialog(Dialog& dialog) {
    // A reference, so a transition created here is stored in the intention and serves again when
    // the dialog is closed later.
    std::shared_ptr<SceneTransition>& out = dialog.Intention->OutTransition;
    if (!out) {
        out = std::make_shared<ImmediateSceneTransition>(dialog.Object().GetScene(), nullptr, std::string(), true);
    }
    _activeTransition = out;
    _hidedDialogs.emplace_back(&dialog);
    DetachEndHandlers(*out);
    AttachEndHandler(out, [self = platform::WeakHandle<DialogManager>(this)](platform::Scene*) {
        if (DialogManager* manager = self.Get()) {
            manager->OnHideEnd();
        }
    });
    if (SceneManager* scenes = SceneManager::Instance()) {
        scenes->HideScene(dialog, out);
    }
    TryHideShade();
}

bool DialogManager::TakeNext(Queue& queue) {
    while (!queue.empty()) {
        // Copied and popped before the result handler runs, because that handler may queue dialogs
        // itself and so change this deque.
        const std::shared_ptr<DialogIntention> request = queue.front();
        queue.pop_front();
        switch (request->Cancelation) {
            case DialogIntention::Cancel::Silent:
                break;
            case DialogIntention::Cancel::CancelAndResult:
                if (request->ResultHandler) {
                    request->ResultHandler(nullptr, request->Result);
                }
                break;
            case DialogIntention::Cancel::No:
                Load(request);
                return true;
        }
    }
    return false;
}

void DialogManager::Load(const std::shared_ptr<DialogIntention>& intention) {
    // Both members are set before LoadScene, so a request made during the load finds the manager
    // busy, and the Loaded handler clears them only after they were set.
    _activeTransition = intention->InTransition;
    _loading = intention;
    const std::weak_ptr<DialogIntention> weak = intention;
    intention->InTransition->Loaded.Add([self = platform::WeakHandle<DialogManager>(this), weak](platform::Scene* scene) {
        DialogManager* manager = self.Get();
        const std::shared_ptr<DialogIntention> loaded = weak.lock();
        if (manager == nullptr || !loaded) {
            return;
        }
        // From here on the active dialog, not the transition, keeps the manager busy. A scene
        // without a dialog root sets none, so Update can go on to the next request.
        manager->_activeTransition.reset();
        manager->_loading.reset();
        Dialog* dialog = EngineClassesExtensions::GetRootComponent<Dialog>(scene);
        loaded->Dialog = dialog;
        if (dialog != nullptr) {
            manager->_activeDialog = dialog;
            dialog->Intention = loaded;
        }
    });
    if (SceneManager* scenes = SceneManager::Instance()) {
        scenes->LoadScene(intention->InTransition);
    }
}

bool DialogManager::ShowHidden() {
    while (!_hidedDialogs.empty()) {
        const platform::WeakHandle<Dialog> hidden = _hidedDialogs.back();
        _hidedDialogs.pop_back();
        Dialog* dialog = hidden.Get();
        // The dialog was destroyed while hidden, or has no intention left to show it with, so its
        // entry is simply dropped.
        if (dialog == nullptr || !dialog->Intention) {
            continue;
        }
        const std::shared_ptr<DialogIntention> intention = dialog->Intention;
        _activeDialog = hidden;
        // A dialog cancelled while hidden is unloaded without its out-transition. OnOutEnd
        // therefore does not run for it, and the result has to be reported here.
        if (intention->Cancelation != DialogIntention::Cancel::No) {
            if (intention->Cancelation == DialogIntention::Cancel::CancelAndResult && intention->ResultHandler) {
                intention->ResultHandler(dialog, intention->Result);
            }
            platform::Scene& scene = dialog->Object().GetScene();
            if (scene.IsLoaded()) {
                platform::Engine::Get().Scenes().UnloadSceneAsync(scene);
            }
            continue;
        }
        if (SceneManager* scenes = SceneManager::Instance()) {
            scenes->ShowScene(*dialog, intention->InTransition);
        }
        return true;
    }
    return false;
}

void DialogManager::CloseDialog(const std::shared_ptr<SceneTransition>& outTransition) {
    _activeTransition = outTransition;
    DetachEndHandlers(*outTransition);
    // Copied now, because OnOutEnd clears _activeDialog before it uses the closed dialog.
    const platform::WeakHandle<Dialog> closed = _activeDialog;
    AttachEndHandler(outTransition, [self = platform::WeakHandle<DialogManager>(this), closed](platform::Scene*) {
        if (DialogManager* manager = self.Get()) {
            manager->OnOutEnd(closed);
        }
    });
    if (SceneManager* scenes = SceneManager::Instance()) {
        scenes->UnloadScene(outTransition);
    }
    // The shade starts to go together with the dialog, not after the out-transition has ended,
    // provided that nothing else waits.
    TryHideShade();
}

void DialogManager::OnOutEnd(const platform::WeakHandle<Dialog>& closed) {
    // Cleared before the hooks below, so a result handler that queues a dialog finds the manager
    // idle and opens it at once.
    _activeDialog.Reset();
    _activeTransition.reset();
    Dialog* dialog = closed.Get();
    if (dialog == nullptr) {
        return;
    }
    dialog->OnBeforeDestroy();
    const std::shared_ptr<DialogIntention> intention = dialog->Intention;
    if (intention && intention->Cancelation != DialogIntention::Cancel::Silent && intention->ResultHandler) {
        intention->ResultHandler(dialog, intention->Result);
    }
}

void DialogManager::OnHideEnd() {
    // A hidden dialog's scene can stay loaded, so it would still count as present. Without this
    // reset OpenNext would try to hide it again instead of loading the urgent request.
    _activeDialog.Reset();
    _activeTransition.reset();
    OpenNext();
}

void DialogManager::AttachEndHandler(const std::shared_ptr<SceneTransition>& transition,
                                     std::function<void(platform::Scene*)> handler) {
    _endHandlers.emplace_back(transition, transition->Completed.Add(std::move(handler)));
}

// The same out-transition can serve to hide a dialog and later to close it. If the handler of the
// earlier hide stayed attached, OnHideEnd would run at the close as well. Entries whose transition
// no longer exists are removed on the way.
void DialogManager::DetachEndHandlers(const SceneTransition& transition) {
    std::erase_if(_endHandlers, [&transition](const auto& entry) {
        const std::shared_ptr<SceneTransition> attached = entry.first.lock();
        if (!attached) {
            return true;
        }
        if (attached.get() != &transition) {
            return false;
        }
        attached->Completed.Remove(entry.second);
        return true;
    });
}

bool DialogManager::ShadeShown() const {
    const DialogShade* shade = Shade.Get();
    return shade != nullptr ? shade->IsShown() : _unshadedShown;
}

void DialogManager::ShowShade() {
    if (DialogShade* shade = Shade.Get()) {
        shade->Show();
        return;
    }
    if (!_missingShadeLogged) {
        _missingShadeLogged = true;
        platform::Log::Warning("Dialog Manager: no shade is set; dialogs open without one");
    }
    // Makes ShadeShown() true without a shade, so the low-pass is switched on once and
    // TryHideShade can get past its first check to switch it off.
    _unshadedShown = true;
}

void DialogManager::TryHideShade() {
    // The active dialog is not checked, since CloseDialog calls this while the closing one is
    // still active. Cancelled requests still in a queue count as waiting; OpenNext drops them
    // later and calls this again.
    if (!ShadeShown() || !_queue.empty() || !_priorityQueue.empty() || !_hidedDialogs.empty()) {
        return;
    }
    if (DialogShade* shade = Shade.Get()) {
        shade->Hide();
    }
    _unshadedShown = false;
    SetLowpass(false);
}

void DialogManager::CloseAll(const std::string& name, bool invokeResults) {
    const DialogIntention::Cancel cancel =
        invokeResults ? DialogIntention::Cancel::CancelAndResult : DialogIntention::Cancel::Silent;
    // Requests are marked and left in place, so TotalDialogs counts them until TakeNext reaches
    // them.
    for (Queue* queue : {&_queue, &_priorityQueue}) {
        for (const std::shared_ptr<DialogIntention>& request : *queue) {
            if (request->Name == name) {
                request->Cancelation = cancel;
            }
        }
    }
    for (const platform::WeakHandle<Dialog>& hidden : _hidedDialogs) {
        if (Dialog* dialog = hidden.Get(); dialog != nullptr && dialog->Intention && dialog->Intention->Name == name) {
            dialog->Intention->Cancelation = cancel;
        }
    }
    if (_activeTransition) {
        _activeTransition->Loaded.Add([name, cancel](platform::Scene* scene) {
            Dialog* dialog = EngineClassesExtensions::GetRootComponent<Dialog>(scene);
            if (dialog != nullptr && dialog->Intention && dialog->Intention->Name == name) {
                dialog->Intention->Cancelation = cancel;
            }
        });
    } else if (Dialog* shown = ActiveDialog(); shown != nullptr && shown->Intention && shown->Intention->Name == name) {
        // Set before Close, because OnOutEnd reads the mark when the transition completes: Silent
        // holds the result back, CancelAndResult lets it through.
        shown->Intention->Cancelation = cancel;
        shown->Close();
    }
}

}  // namespace Ostra

/*
 * Carries a dialog from the end of its opening to its destruction. InvokeClosing runs the handler
 * chain, whose first handler, added in Awake, calls OnClosing; that marks the dialog as closing,
 * turns touch off and starts the motion out, which ends in PostAnimateOut. There the back key is
 * freed and the pool moves on, or the dialog is hidden. Touch is turned on again here by
 * PostAnimateIn, at the end of an opening.
 */
#include "screens/shell/Dialog.hpp"

#include "game/root/SceneController.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/DialogsPoolEffects.hpp"

namespace Alpha {
namespace {

void SetTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

void FreeBackKey(IBackCatcher& catcher) {
    if (BackButtonHelper* helper = BackButtonHelper::Existing()) {
        helper->Free(&catcher);
    }
}

}  // namespace

void Dialog::HandlerChain::Add(DialogHandler handler) {
    if (handler) {
        _handlers.push_back(std::move(handler));
    }
}

void Dialog::HandlerChain::Invoke(DialogResult result) const {
    // Copied: a handler may add handlers or destroy the dialog that owns the chain.
    const std::vector<DialogHandler> handlers = _handlers;
    for (const DialogHandler& handler : handlers) {
        handler(result);
    }
}

void Dialog::Awake() {
    // The weak handle makes this step do nothing when the dialog is already gone as the chain
    // runs.
    OnCloseHandler.Add([handle = platform::WeakHandle<Dialog>(this)](DialogResult result) {
        if (Dialog* dialog = handle.Get()) {
            dialog->OnClosing(result);
        }
    });
}

void Dialog::InvokeClosing(DialogResult result) {
    // A dialog that also closes itself (a timer, say) could otherwise close twice.
    if (isClosing) {
        return;
    }
    // The base OnClosing sets isClosing as part of the first handler, so a later handler that
    // answers again is stopped by the check above.
    OnCloseHandler.Invoke(result);
}

IBackCatcher::BackAction Dialog::OnBackButtonPressed() {
    if (isOpening || isClosing) {
        return {};
    }
    return [handle = platform::WeakHandle<Dialog>(this)] {
        if (Dialog* dialog = handle.Get()) {
            dialog->InvokeClosing(dialog->DefaultCloseAnswer);
        }
    };
}

void Dialog::OnClosing(DialogResult result) {
    (void)result;
    isClosing = true;
    SetTouch(false);
    DialogsPoolEffects::Hide();
    DialogsPool* pool = DialogsPool::Current();
    if (pool != nullptr && pool->IsBackAction()) {
        FastAnimateOut(CloseBehavior::Destroy);
    } else {
        AnimateOut(CloseBehavior::Destroy);
    }
}

void Dialog::AnimateIn() {
    PostAnimateIn();
}

void Dialog::FastAnimateIn() {
    PostAnimateIn();
}

void Dialog::AnimateOut(CloseBehavior afterClose) {
    PostAnimateOut(afterClose);
}

void Dialog::FastAnimateOut(CloseBehavior afterClose) {
    PostAnimateOut(afterClose);
}

void Dialog::PostAnimateIn() {
    // The list is taken out before it is walked, so an action may add to OnOpened without
    // disturbing the loop; what it adds does not run in this pass. isOpening is still true
    // meanwhile, so the back key does nothing yet.
    const std::vector<std::function<void()>> opened = std::move(OnOpened);
    OnOpened.clear();
    for (const auto& action : opened) {
        action();
    }
    isOpening = false;
    SetTouch(true);
}

void Dialog::PostAnimateOut(CloseBehavior afterClose) {
    // Freed before the pool moves on, so that this dialog no longer takes the key once the next
    // one is up.
    FreeBackKey(*this);
    DialogsPool* pool = DialogsPool::Current();
    switch (afterClose) {
        case CloseBehavior::Destroy:
            if (pool != nullptr) {
                pool->ShowNext(false);
            }
            platform::Destroy(&Object());
            break;
        case CloseBehavior::Hide:
            SetVisible(false);
            break;
        case CloseBehavior::JustShowNext:
            if (pool != nullptr) {
                pool->ShowNext(true);
            }
            break;
    }
}

void Dialog::OnDestroy() {
    // This covers a dialog destroyed without closing. After a normal close the entry is already
    // gone and Free finds nothing.
    FreeBackKey(*this);
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->CurrentDestroyed(*this);
    }
    if (Callback) {
        Callback();
    }
    KGUI::OnDestroy();
}

}  // namespace Alpha

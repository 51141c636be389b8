#pragma once

#include "core/DialogResult.hpp"
#include "screens/shell/IBackCatcher.hpp"
#include "ui/controls/KGUI.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace Alpha {

// A modal window: it opens with an animation, blocks the scene beneath, answers with a
// DialogResult and closes itself. Shown through the DialogsPool, which parents it to the
// modal camera and opens one dialog at a time; an open dialog is the newest back-key
// catcher and answers the key with DefaultCloseAnswer.
//
// Every answer goes through OnCloseHandler: its first handler is the dialog's own closing
// step (added when the component is created), then the creator's handlers in the order they
// were added. Closing runs once: an answer given while the dialog already closes is ignored.
class Dialog : public KGUI, public IBackCatcher {
public:
    enum class CloseBehavior : int32_t {
        // Free the back key, open the next waiting dialog, destroy this one.
        Destroy = 0,
        // Keep the dialog hidden on the pool's stack, to come back later.
        Hide = 1,
        // Free the back key and bring the next dialog back fast; not destroyed here.
        JustShowNext = 2,
    };

    // The handlers a dialog's answer runs, in the order they were added.
    class HandlerChain {
    public:
        void Add(DialogHandler handler);
        void Invoke(DialogResult result) const;
        bool Empty() const { return _handlers.empty(); }

    private:
        std::vector<DialogHandler> _handlers;
    };

    // The render layer of dialogs and their parts, drawn by the modal camera; the sorting
    // order of a dialog's parts.
    static constexpr int LAYER = 8;
    static constexpr int ORDER = 1;

    // Given by the back key and the close buttons.
    DialogResult DefaultCloseAnswer = DialogResult::Cancel;
    // From creation until the opening animation has ended.
    bool isOpening = true;
    // From the start of the closing step on; never cleared.
    bool isClosing = false;
    HandlerChain OnCloseHandler;
    // Run when the dialog's object is destroyed.
    std::function<void()> Callback;
    // Run once when the opening animation ends, then cleared.
    std::vector<std::function<void()>> OnOpened;

    // How the dialog's own buttons close it.
    void InvokeClosing(DialogResult result);
    // Nothing while opening or closing; else closing with DefaultCloseAnswer.
    BackAction OnBackButtonPressed() override;

    // The closing step: touch off, the dim fades out when nothing else waits, then the
    // dialog animates out (fast when a stacked dialog is to come back).
    virtual void OnClosing(DialogResult result);
    // The motions. The base ones have no animation and finish the step at once; an
    // override calls them (or PostAnimateIn / PostAnimateOut) when its animation ends.
    virtual void AnimateIn();
    virtual void FastAnimateIn();
    virtual void AnimateOut(CloseBehavior afterClose);
    virtual void FastAnimateOut(CloseBehavior afterClose);

    // End of opening: OnOpened once, opening over, touch on.
    void PostAnimateIn();
    // End of closing: frees the back key, then as `afterClose` says.
    void PostAnimateOut(CloseBehavior afterClose);

protected:
    // The creation hook: puts the closing step first in OnCloseHandler.
    void Awake() override;
    // Runs Callback, and leaves the pool and the back key if the dialog was still there.
    void OnDestroy() override;
};

}  // namespace Alpha

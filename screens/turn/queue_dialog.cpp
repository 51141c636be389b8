/*
 * Hands a dialog to the current pool, or destroys it when there is none, so the caller should not
 * count on the dialog still existing afterwards.
 */
#include "screens/turn/queue_dialog.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogsPool.hpp"

namespace Alpha {

void QueueDialog(Dialog& dialog) {
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->ShowDialog(dialog);
    } else {
        platform::Log::Error("A region screen's dialog has no dialog pool to open in");
        platform::Destroy(&dialog.Object());
    }
}

}  // namespace Alpha

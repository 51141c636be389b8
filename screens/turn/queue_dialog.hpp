#pragma once

namespace Alpha {

class Dialog;

// Queues a dialog of the region screens in the dialog pool; without a pool it logs and
// destroys the dialog, so nothing waits for an answer that cannot come.
void QueueDialog(Dialog& dialog);

}  // namespace Alpha

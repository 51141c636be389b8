#pragma once

namespace Ostra {

// The plug-in chain as a plug-in sees it while it starts.
class IHostRunningContext {
public:
    virtual ~IHostRunningContext() = default;

    // Starts the next plug-in, or ends the chain after the last. A plug-in calls it once, on
    // the main thread, when its own start has finished: at the end of Run or later.
    virtual void RunNext() = 0;
};

}  // namespace Ostra

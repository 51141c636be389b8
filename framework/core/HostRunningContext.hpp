#pragma once

#include "framework/core/IHostRunningContext.hpp"
#include "framework/core/IOstraPlugin.hpp"

#include <memory>
#include <vector>

namespace Ostra {

// One run of the plug-in chain: it starts the plug-ins one at a time, each when the one
// before asks for the next, and at the end makes the foundation completely ready. It moves
// only forwards; once completed, RunNext does nothing. Main thread only.
class HostRunningContext final : public IHostRunningContext,
                                 public std::enable_shared_from_this<HostRunningContext> {
public:
    using PluginList = std::vector<std::shared_ptr<IOstraPlugin>>;

    explicit HostRunningContext(std::shared_ptr<const PluginList> plugins) : _plugins(std::move(plugins)) {}

    // A plug-in's Run that throws is logged, and the chain advances for it unless it already
    // asked for the next plug-in.
    void RunNext() override;

private:
    void RunPlugin(int index);

    std::shared_ptr<const PluginList> _plugins;
    // The plug-in starting now; -1 before the first.
    int _currentIndex = -1;
    bool _completed = false;
};

}  // namespace Ostra

#pragma once

#include "framework/core/IOstraHostBuilder.hpp"

#include <memory>
#include <vector>

namespace Ostra {

// The host builder the application delegate makes once (OstraFoundation::CreateHost). Making
// it creates the foundation when there is none and runs its native start.
//
// BuildAndRun marks the foundation started (its start guard passes from then on), configures
// every plug-in in the order of addition and starts them one after another; when the last has
// asked for the next, the foundation becomes completely ready and raises its launch events.
// When every plug-in calls RunNext at the end of its Run, all of it happens before
// BuildAndRun returns. A plug-in whose Configure throws is logged and left out of the run; one
// whose Run throws is logged and the chain goes on as if it had called RunNext, unless it
// already had. A plug-in that never calls RunNext holds the chain, and with it the launch.
class OstraHostBuilder final : public IOstraHostBuilder {
public:
    using PluginList = std::vector<std::shared_ptr<IOstraPlugin>>;

    OstraHostBuilder();
    OstraHostBuilder(const OstraHostBuilder&) = delete;
    OstraHostBuilder& operator=(const OstraHostBuilder&) = delete;

    // ArgumentNullError ("plugin") for null; InvalidOperationError "Plugin '<Name>' is
    // already registered" for the very same object added twice (two objects of one name are
    // both accepted).
    OstraHostBuilder& AddPlugin(std::shared_ptr<IOstraPlugin> plugin) override;
    // Calls `action` with the builder when it is set.
    OstraHostBuilder& Include(const Action& action) override;
    // Asks `condition` (when it is set, even without an action), then calls `action` when
    // the condition holds and the action is set.
    OstraHostBuilder& Include(const Condition& condition, const Action& action) override;
    void BuildAndRun() override;

    const PluginList& Plugins() const { return _plugins; }

private:
    PluginList _plugins;
};

}  // namespace Ostra

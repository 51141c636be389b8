#pragma once

#include "framework/core/IHostRunningContext.hpp"

#include <memory>
#include <string>

namespace Ostra {

// A framework module started by the host: ads, the social network, game services,
// analytics. The host configures every plug-in, then runs them one after another.
class IOstraPlugin {
public:
    virtual ~IOstraPlugin() = default;

    // Used in messages.
    virtual std::string Name() const = 0;
    virtual void Configure() = 0;
    // Starts the plug-in; it calls `context->RunNext()` once its start has finished, and may
    // keep the context to do so later.
    virtual void Run(std::shared_ptr<IHostRunningContext> context) = 0;
};

}  // namespace Ostra

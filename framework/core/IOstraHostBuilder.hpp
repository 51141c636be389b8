#pragma once

#include "framework/core/IOstraPlugin.hpp"

#include <functional>
#include <memory>

namespace Ostra {

// Collects the plug-ins in the order in which they must start, then starts them.
class IOstraHostBuilder {
public:
    using Action = std::function<void(IOstraHostBuilder& builder)>;
    using Condition = std::function<bool(IOstraHostBuilder& builder)>;

    virtual ~IOstraHostBuilder() = default;

    virtual IOstraHostBuilder& AddPlugin(std::shared_ptr<IOstraPlugin> plugin) = 0;
    virtual IOstraHostBuilder& Include(const Action& action) = 0;
    virtual IOstraHostBuilder& Include(const Condition& condition, const Action& action) = 0;
    virtual void BuildAndRun() = 0;
};

}  // namespace Ostra

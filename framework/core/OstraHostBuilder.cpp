/*
 * Gathers plug-ins and turns them into a running chain. Construction runs the foundation's first
 * stage, AddPlugin and Include fill an ordered list, and BuildAndRun runs the second stage,
 * configures the plug-ins and hands the successful ones to a running context.
 */
#include "framework/core/OstraHostBuilder.hpp"

#include "framework/core/HostRunningContext.hpp"
#include "framework/core/OstraFoundation.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>
#include <exception>

namespace Ostra {

namespace {

void LogLeftOut(const IOstraPlugin& plugin, const char* why) {
    platform::Log::Error("Plugin '" + plugin.Name() + "' failed to configure and is left out of the run" + why);
}

}  // namespace

OstraHostBuilder::OstraHostBuilder() { OstraFoundation::Instance().RunStage1(); }

OstraHostBuilder& OstraHostBuilder::AddPlugin(std::shared_ptr<IOstraPlugin> plugin) {
    if (!plugin) {
        throw platform::ArgumentNullError("plugin");
    }
    if (std::find(_plugins.begin(), _plugins.end(), plugin) != _plugins.end()) {
        throw platform::InvalidOperationError("Plugin '" + plugin->Name() + "' is already registered");
    }
    _plugins.push_back(std::move(plugin));
    return *this;
}

OstraHostBuilder& OstraHostBuilder::Include(const Action& action) {
    if (action) {
        action(*this);
    }
    return *this;
}

OstraHostBuilder& OstraHostBuilder::Include(const Condition& condition, const Action& action) {
    // The condition sees the builder as it is now, with just the plug-ins added so far, so the
    // order of Include calls matters.
    if (condition && condition(*this) && action) {
        action(*this);
    }
    return *this;
}

void OstraHostBuilder::BuildAndRun() {
    OstraFoundation::Instance().RunStage2();
    auto configured = std::make_shared<PluginList>();
    // Configure must not add plug-ins to this builder: growing the vector would invalidate the
    // running loop.
    for (const std::shared_ptr<IOstraPlugin>& plugin : _plugins) {
        try {
            plugin->Configure();
            configured->push_back(plugin);
        } catch (const std::exception& error) {
            LogLeftOut(*plugin, "");
            platform::Log::Exception(error);
        } catch (...) {
            LogLeftOut(*plugin, " (an exception of unknown type)");
        }
    }
    // The context gets the separate list; Plugins() still includes those left out.
    std::make_shared<HostRunningContext>(std::move(configured))->RunNext();
}

}  // namespace Ostra

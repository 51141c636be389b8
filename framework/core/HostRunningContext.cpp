#include "framework/core/HostRunningContext.hpp"

#include "framework/core/OstraFoundation.hpp"
#include "platform/io/Log.hpp"

#include <exception>

namespace Ostra {

void HostRunningContext::RunNext() {
    if (_completed) {
        return;
    }
    if (_plugins && _currentIndex + 1 < static_cast<int>(_plugins->size())) {
        RunPlugin(++_currentIndex);
        return;
    }
    _completed = true;
    // A plug-in may keep its context for good; letting the list go breaks that cycle.
    _plugins.reset();
    OstraFoundation::Instance().RunStage3();
}

void HostRunningContext::RunPlugin(int index) {
    // Held here: the chain may end, and let its list go, inside Run.
    const std::shared_ptr<IOstraPlugin> plugin = (*_plugins)[static_cast<std::size_t>(index)];
    try {
        plugin->Run(shared_from_this());
        return;
    } catch (const std::exception& error) {
        platform::Log::Error("Plugin '" + plugin->Name() + "' failed to start");
        platform::Log::Exception(error);
    } catch (...) {
        platform::Log::Error("Plugin '" + plugin->Name() + "' failed to start with an exception of unknown type");
    }
    if (_currentIndex == index) {
        RunNext();
    }
}

}  // namespace Ostra

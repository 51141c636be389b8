#include "core/events/Events.hpp"

#include <algorithm>

namespace Alpha {

namespace {

// Never destroyed by the exit handlers: the singletons made after the bus, destroyed before
// it there, take their listeners off it as they go. A program ended by exit() before the
// game's own teardown (Xlib ends it so when the X server goes away while the window closes)
// would otherwise have them reach a bus already gone.
std::unique_ptr<Events>& Slot() {
    static auto* const instance = new std::unique_ptr<Events>();
    return *instance;
}

}  // namespace

Events& Events::Instance() {
    auto& instance = Slot();
    if (!instance) {
        instance = std::make_unique<Events>();
    }
    return *instance;
}

void Events::ResetInstance() {
    Slot().reset();
}

void Events::Raise(const GameEvent& e) {
    const auto list = delegates.find(std::type_index(typeid(e)));
    if (list == delegates.end()) {
        return;
    }
    // A copy: listeners may add or remove listeners, which changes the next delivery only.
    const DelegateList snapshot = list->second;
    for (const auto& listener : snapshot) {
        (*listener)(e);
    }
}

std::vector<Events::Registration>::iterator Events::Find(const ListenerId& id) {
    return std::find_if(delegateLookup.begin(), delegateLookup.end(),
                        [&id](const Registration& registration) { return registration.id->SameAs(id); });
}

void Events::Append(Registration registration) {
    delegates[registration.eventType].push_back(registration.internal);
    delegateLookup.push_back(std::move(registration));
}

void Events::Drop(std::vector<Registration>::iterator registration) {
    const auto list = delegates.find(registration->eventType);
    if (list != delegates.end()) {
        auto& listeners = list->second;
        listeners.erase(std::remove(listeners.begin(), listeners.end(), registration->internal),
                        listeners.end());
        if (listeners.empty()) {
            delegates.erase(list);
        }
    }
    delegateLookup.erase(registration);
}

}  // namespace Alpha

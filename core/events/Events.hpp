#pragma once

#include "core/events/GameEvent.hpp"

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Alpha {

// The game's event bus. The session and the profile raise change events that the HUD counters
// hear; the battle and the quests raise events their managers hear. A listener is a member
// function bound to its owner, or a free function; the same function on the same owner is the
// same listener, so adding it twice registers it once and one removal drops it. Listeners
// register for one exact event class: a listener for a base class hears no derived event.
//
// Raise delivers to the listeners registered when it starts, in the order they were added;
// listeners added or removed meanwhile count from the next Raise. An exception thrown by a
// listener ends the delivery and reaches the raiser. Main thread only.
class Events {
public:
    template <class T>
    using EventDelegate = std::function<void(const T&)>;

    static Events& Instance();
    // Drops the instance with all its listeners; the next Instance() is an empty bus.
    static void ResetInstance();

    template <class T, class Owner>
    void AddListener(Owner* owner, void (Owner::*method)(const T&));
    template <class T, class Owner>
    void RemoveListener(Owner* owner, void (Owner::*method)(const T&));
    template <class T>
    void AddListener(void (*function)(const T&));
    template <class T>
    void RemoveListener(void (*function)(const T&));

    void Raise(const GameEvent& e);

private:
    using InternalDelegate = std::function<void(const GameEvent&)>;
    using DelegateList = std::vector<std::shared_ptr<const InternalDelegate>>;

    // The identity of a typed listener: its function, and the object it is bound to.
    struct ListenerId {
        virtual ~ListenerId() = default;
        virtual bool SameAs(const ListenerId& other) const = 0;
    };
    template <class Function>
    struct BoundId final : ListenerId {
        BoundId(const void* owner, Function function) : owner(owner), function(function) {}
        bool SameAs(const ListenerId& other) const override {
            const auto* same = dynamic_cast<const BoundId*>(&other);
            return same != nullptr && same->owner == owner && same->function == function;
        }
        const void* owner;
        Function function;
    };
    struct Registration {
        std::unique_ptr<ListenerId> id;
        std::type_index eventType;
        std::shared_ptr<const InternalDelegate> internal;
    };

    template <class T, class Function>
    void Add(const void* owner, Function function, EventDelegate<T> call);
    template <class T, class Function>
    void Remove(const void* owner, Function function);

    std::vector<Registration>::iterator Find(const ListenerId& id);
    void Append(Registration registration);
    void Drop(std::vector<Registration>::iterator registration);

    std::unordered_map<std::type_index, DelegateList> delegates;
    std::vector<Registration> delegateLookup;
};

template <class T, class Owner>
void Events::AddListener(Owner* owner, void (Owner::*method)(const T&)) {
    Add<T>(owner, method, [owner, method](const T& e) { (owner->*method)(e); });
}

template <class T, class Owner>
void Events::RemoveListener(Owner* owner, void (Owner::*method)(const T&)) {
    Remove<T>(owner, method);
}

template <class T>
void Events::AddListener(void (*function)(const T&)) {
    Add<T>(nullptr, function, function);
}

template <class T>
void Events::RemoveListener(void (*function)(const T&)) {
    Remove<T>(nullptr, function);
}

template <class T, class Function>
void Events::Add(const void* owner, Function function, EventDelegate<T> call) {
    static_assert(std::is_base_of_v<GameEvent, T>, "listeners take an event derived from GameEvent");
    if (Find(BoundId<Function>(owner, function)) != delegateLookup.end()) {
        return;
    }
    // The bus calls this only for events whose run-time class is exactly T.
    auto internal = std::make_shared<const InternalDelegate>(
        [call = std::move(call)](const GameEvent& e) { call(static_cast<const T&>(e)); });
    Append({std::make_unique<BoundId<Function>>(owner, function), std::type_index(typeid(T)),
            std::move(internal)});
}

template <class T, class Function>
void Events::Remove(const void* owner, Function function) {
    const auto registration = Find(BoundId<Function>(owner, function));
    if (registration != delegateLookup.end()) {
        Drop(registration);
    }
}

}  // namespace Alpha

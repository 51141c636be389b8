#pragma once

#include "platform/io/Log.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Ostra {

// A framework event: handlers raised in the order they were added. Adding and removing may
// happen on any thread (a plug-in's SDK callback thread, a worker); raising happens on the
// main thread and calls the handlers of one snapshot of the list, taken when the raise
// begins: a handler added meanwhile is first called by the next raise, and one removed
// meanwhile is still called by this one.
//
// A handler that throws is logged and the raise goes on with the next handler: the steps
// that raise events (the foundation's pause, where the storage layer saves on the late
// pause) must reach their later events whatever one listener does.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        std::lock_guard lock(_mutex);
        const Token token = ++_lastToken;
        auto next = std::make_shared<List>(*_handlers);
        next->push_back({token, std::make_shared<const Handler>(std::move(handler))});
        _handlers = std::move(next);
        return token;
    }

    // Removing a token that is not (or no longer) in the list does nothing.
    void Remove(Token token) {
        std::lock_guard lock(_mutex);
        auto next = std::make_shared<List>(*_handlers);
        std::erase_if(*next, [token](const Entry& entry) { return entry.token == token; });
        _handlers = std::move(next);
    }

    // No handler at this moment.
    bool Empty() const { return Snapshot()->empty(); }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = Snapshot();
        for (const Entry& entry : *snapshot) {
            try {
                (*entry.handler)(args...);
            } catch (const std::exception& error) {
                platform::Log::Error("A handler of a framework event failed");
                platform::Log::Exception(error);
            } catch (...) {
                platform::Log::Error("A handler of a framework event failed with an exception of unknown type");
            }
        }
    }

private:
    struct Entry {
        Token token;
        std::shared_ptr<const Handler> handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(_mutex);
        return _handlers;
    }

    // Replaced, never changed in place, so a snapshot stays valid while the raise walks it.
    mutable std::mutex _mutex;
    std::shared_ptr<const List> _handlers = std::make_shared<const List>();
    Token _lastToken = 0;
};

}  // namespace Ostra

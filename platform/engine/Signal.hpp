#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A list of handlers raised in the order they were added. Adding returns a token that
// removes the handler again. Raising is safe against handlers that add or remove handlers:
// a handler added during a raise is first called by the next raise, and a handler removed
// during a raise is not called by it any more. Main thread only.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        const Token token = ++_lastToken;
        _entries.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    void Remove(Token token) {
        std::erase_if(_entries, [token](const Entry& entry) { return entry.token == token; });
    }

    void Clear() { _entries.clear(); }
    bool Empty() const { return _entries.empty(); }

    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& entry : snapshot) {
            if (Contains(entry.token)) {
                (*entry.handler)(args...);
            }
        }
    }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Handler> handler;
    };

    bool Contains(Token token) const {
        return std::any_of(_entries.begin(), _entries.end(),
                           [token](const Entry& entry) { return entry.token == token; });
    }

    std::vector<Entry> _entries;
    Token _lastToken = 0;
};

}  // namespace platform

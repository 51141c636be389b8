#pragma once

#include "platform/io/errors.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace Ostra::Json {

// Walks a JSON container in its order and fails with InvalidOperationError at the next
// step once the container has been changed during the walk. The container supplies
// Version(), NextPosition(p) and ItemAt(p); positions are its own (indexes or slots).
template <typename Container>
class JsonEnumerator {
public:
    using difference_type = std::ptrdiff_t;
    using value_type = typename Container::EnumeratedItem;

    JsonEnumerator() = default;
    JsonEnumerator(const Container* container, std::size_t position)
        : _container(container), _position(position), _version(container->Version()) {}

    value_type operator*() const {
        RequireUnchanged();
        return _container->ItemAt(_position);
    }
    JsonEnumerator& operator++() {
        RequireUnchanged();
        _position = _container->NextPosition(_position);
        return *this;
    }
    JsonEnumerator operator++(int) {
        JsonEnumerator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const JsonEnumerator& other) const { return _position == other._position; }

private:
    void RequireUnchanged() const {
        if (_container->Version() != _version) {
            throw platform::InvalidOperationError(
                "Collection was modified; enumeration operation may not execute.");
        }
    }

    const Container* _container = nullptr;
    std::size_t _position = 0;
    std::uint64_t _version = 0;
};

}  // namespace Ostra::Json

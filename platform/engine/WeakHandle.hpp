#pragma once

#include "platform/io/errors.hpp"

#include <concepts>
#include <cstddef>
#include <memory>

namespace platform {

struct ObjectLife;

// A non-owning reference to an engine object (or a transform) that reads as null once the
// object has been destroyed, so that an animation or a callback that outlives its target
// never follows a dangling pointer. T needs a `Life()` that gives the object's liveness.
template <class T>
class WeakHandle {
public:
    WeakHandle() = default;
    WeakHandle(std::nullptr_t) {}
    WeakHandle(T* object) : _object(object), _life(object ? object->Life() : nullptr) {}
    WeakHandle(T& object) : WeakHandle(&object) {}
    template <class U>
    requires std::convertible_to<U*, T*> WeakHandle(const WeakHandle<U>& other)
        : _object(other.Get()), _life(other.Get() ? other.Get()->Life() : nullptr) {}

    // The object, or null once it has been destroyed (or when the handle is empty).
    T* Get() const { return _life && _life->alive ? _object : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = Get();
        if (object == nullptr) {
            throw NullReferenceError();
        }
        return *object;
    }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        _object = nullptr;
        _life.reset();
    }

    friend bool operator==(const WeakHandle& a, const WeakHandle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const WeakHandle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const WeakHandle& a, const T* b) { return a.Get() == b; }

private:
    T* _object = nullptr;
    std::shared_ptr<const ObjectLife> _life;
};

}  // namespace platform

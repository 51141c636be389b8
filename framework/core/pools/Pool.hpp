#pragma once

#include "framework/core/Event.hpp"
#include "framework/core/pools/pool_text.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace Ostra::Collections::Pools {

// A pool over a stack: the last item released is the first one taken; a take from an empty
// pool first makes `additionalCapacity` items and hands out the last one made. Five events
// follow an item's life: created, taken, before and after its release, before it is
// destroyed by Clear. Items in the stack belong to the pool, taken ones to the taker.
template <class T>
class Pool {
public:
    explicit Pool(int additionalCapacity) : _additionalCapacity(additionalCapacity) {}
    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    Event<T> OnCreate;
    Event<T> OnAfterTake;
    Event<T> OnBeforeRelease;
    Event<T> OnAfterRelease;
    Event<T> OnBeforeDestroy;

    // Makes `size` items; one that cannot be made is skipped (createItem logs why), so the
    // stack never holds an empty item.
    void IncreaseCapacity(int size) {
        for (int i = 0; i < size; ++i) {
            std::optional<T> item = createItem();
            if (!item) {
                continue;
            }
            onCreate(*item);
            _items.push_back(*item);
        }
    }

    // InvalidOperationError when the pool is empty and can make nothing.
    T TakeItem() {
        if (_items.empty()) {
            IncreaseCapacity(_additionalCapacity);
        }
        if (_items.empty()) {
            throw platform::InvalidOperationError("Stack empty.");
        }
        T item = _items.back();
        _items.pop_back();
        onAfterTake(item);
        return item;
    }

    // An item already pooled is refused with a log line; the check scans the whole stack.
    void ReleaseItem(T item) {
        if (std::find(_items.begin(), _items.end(), item) != _items.end()) {
            platform::Log::Error("'" + PoolText(item) + "' already contains in pool");
            return;
        }
        onBeforeRelease(item);
        _items.push_back(item);
        onAfterRelease(item);
    }

    void Clear() {
        while (!_items.empty()) {
            T item = _items.back();
            _items.pop_back();
            onBeforeDestroy(item);
            destroyItem(item);
        }
    }

    std::size_t Count() const { return _items.size(); }
    bool Contains(const T& item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }

protected:
    virtual void onCreate(T item) { OnCreate.Raise(item); }
    virtual void onAfterTake(T item) { OnAfterTake.Raise(item); }
    virtual void onBeforeRelease(T item) { OnBeforeRelease.Raise(item); }
    virtual void onAfterRelease(T item) { OnAfterRelease.Raise(item); }
    virtual void onBeforeDestroy(T item) { OnBeforeDestroy.Raise(item); }
    // Empty when no item could be made.
    virtual std::optional<T> createItem() = 0;
    virtual void destroyItem(T item) = 0;

    // The top of the stack is the back.
    std::vector<T> _items;
    int _additionalCapacity;
};

}  // namespace Ostra::Collections::Pools

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

namespace Alpha {

// A list of at most N values stored inline, so a card or a record copies without touching
// the heap (the AI's search copies whole armies for every node). Values are kept as
// `Storage` (a narrower type for enums whose values fit a byte) and read back as T. Adding
// past N is refused and reported to the caller; no battle rule ever reaches the bound.
template <class T, std::size_t N, class Storage = T>
class SmallList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T;

        Iterator() = default;
        explicit Iterator(const Storage* at) : _at(at) {}
        T operator*() const { return static_cast<T>(*_at); }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_at;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const Storage* _at = nullptr;
    };

    SmallList() = default;
    SmallList(std::initializer_list<T> values) {
        for (const T& value : values) {
            PushBack(value);
        }
    }

    std::size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }

    T operator[](std::size_t i) const { return static_cast<T>(_items[i]); }
    void Set(std::size_t i, T value) { _items[i] = static_cast<Storage>(value); }

    Iterator begin() const { return Iterator(_items.data()); }
    Iterator end() const { return Iterator(_items.data() + _count); }

    // False (and nothing stored) when the list is full.
    bool PushBack(const T& value) {
        if (_count == N) {
            return false;
        }
        _items[_count++] = static_cast<Storage>(value);
        return true;
    }

    bool Contains(const T& value) const { return Find(value) != _count; }

    // Removes the first occurrence; false when there is none.
    bool RemoveFirst(const T& value) {
        const std::size_t found = Find(value);
        if (found == _count) {
            return false;
        }
        std::copy(_items.begin() + static_cast<std::ptrdiff_t>(found) + 1,
                  _items.begin() + static_cast<std::ptrdiff_t>(_count),
                  _items.begin() + static_cast<std::ptrdiff_t>(found));
        --_count;
        return true;
    }

    void Clear() { _count = 0; }

    bool operator==(const SmallList& other) const {
        return std::equal(_items.begin(), _items.begin() + _count, other._items.begin(), other._items.begin() + other._count);
    }

private:
    std::size_t Find(const T& value) const {
        const auto stored = static_cast<Storage>(value);
        std::size_t i = 0;
        while (i < _count && !(_items[i] == stored)) {
            ++i;
        }
        return i;
    }

    std::array<Storage, N> _items{};
    std::uint8_t _count = 0;
};

}  // namespace Alpha

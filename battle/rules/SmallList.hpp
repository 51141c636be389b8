#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace Alpha {

// A list of at most N values stored inline, so a card or a record copies without touching
// the heap (the AI's search copies whole armies for every node). Adding past N is refused
// and reported to the caller; no battle rule ever reaches the bound.
template <class T, std::size_t N>
class SmallList {
public:
    SmallList() = default;
    SmallList(std::initializer_list<T> values) {
        for (const T& value : values) {
            PushBack(value);
        }
    }

    std::size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }
    static constexpr std::size_t Capacity() { return N; }

    const T& operator[](std::size_t i) const { return _items[i]; }
    T& operator[](std::size_t i) { return _items[i]; }

    const T* begin() const { return _items.data(); }
    const T* end() const { return _items.data() + _count; }
    T* begin() { return _items.data(); }
    T* end() { return _items.data() + _count; }

    // False (and nothing stored) when the list is full.
    bool PushBack(const T& value) {
        if (_count == N) {
            return false;
        }
        _items[_count++] = value;
        return true;
    }

    bool Contains(const T& value) const { return std::find(begin(), end(), value) != end(); }

    // Removes the first occurrence; false when there is none.
    bool RemoveFirst(const T& value) {
        T* found = std::find(begin(), end(), value);
        if (found == end()) {
            return false;
        }
        std::copy(found + 1, end(), found);
        --_count;
        return true;
    }

    void Clear() { _count = 0; }

    bool operator==(const SmallList& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    std::array<T, N> _items{};
    std::uint8_t _count = 0;
};

}  // namespace Alpha

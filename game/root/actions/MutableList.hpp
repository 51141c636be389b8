#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Alpha {

// A growable list with one live enumeration cursor, so that the action and tween managers
// can walk their lists while the callbacks they run add and remove items. Rules:
// - Add appends and leaves the cursor alone: an item added during a walk is visited later
//   in the same walk.
// - RemoveAt at or before the cursor moves the cursor back by one, so the next NextItem
//   gives the item that followed the removed one; removing after the cursor changes
//   nothing. No item is skipped or visited twice.
// - Clear ends a running walk: the next NextItem answers false.
// One walk at a time per list; nothing here allocates except a growing Add.
template <class T>
class MutableList {
public:
    int Count() const { return static_cast<int>(_items.size()); }
    T& operator[](int index) { return _items[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return _items[static_cast<std::size_t>(index)]; }

    void Add(T item) { _items.push_back(std::move(item)); }
    void Reserve(int capacity) { _items.reserve(static_cast<std::size_t>(capacity)); }

    void BeginEnum() { _currentIndex = -1; }
    // Advances the cursor; gives the item there, or an empty item (and false) past the end.
    bool NextItem(T& item) {
        ++_currentIndex;
        if (_currentIndex < Count()) {
            item = (*this)[_currentIndex];
            return true;
        }
        item = T{};
        return false;
    }
    void EndEnum() { _currentIndex = -1; }

    // The index of the first item for which `match` holds, or -1.
    template <class Predicate>
    int FindIndex(Predicate match) const {
        for (int i = 0; i < Count(); ++i) {
            if (match((*this)[i])) {
                return i;
            }
        }
        return -1;
    }

    // Removes the first item equal to `item`; false when there is none.
    bool Remove(const T& item) {
        const int index = FindIndex([&item](const T& candidate) { return candidate == item; });
        if (index < 0) {
            return false;
        }
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int index) {
        _items.erase(_items.begin() + index);
        if (_currentIndex >= index) {
            --_currentIndex;
        }
    }

    void Clear() {
        _currentIndex = -1;
        _items.clear();
    }

    // -1 when no walk runs.
    int CurrentIndex() const { return _currentIndex; }

private:
    std::vector<T> _items;
    int _currentIndex = -1;
};

}  // namespace Alpha

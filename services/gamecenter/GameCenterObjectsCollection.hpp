/*
 * Holds shared objects in two containers, a vector for the order and a map for lookup by
 * identifier, and each change is made to both. The changing methods call RequireWritable first, so
 * a refused change leaves the two as they were. Map keys are copies of Identifier taken on adding,
 * so an object's Identifier must not change while it is in here, or the containers disagree.
 */
#pragma once

#include "platform/io/errors.hpp"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra::GameCenter {

// The registered achievements or leaderboards: objects keyed by identifier, walked in the
// order they were added. The module makes its collections read-only when it starts; from
// then on adding, removing and clearing raise NotSupportedError. Objects are shared with
// whoever registered them.
template <class T>
class GameCenterObjectsCollection {
public:
    using Item = std::shared_ptr<T>;

    virtual ~GameCenterObjectsCollection() = default;

    // Guards only the membership: the stored pointers still give write access to the objects when
    // this is true.
    bool ReadOnly = false;

    int Count() const { return static_cast<int>(_list.size()); }
    // IndexOutOfRangeError outside 0..Count − 1.
    const Item& operator[](int index) const {
        // Tested while still signed, because −1 cast to size_t would become a huge index.
        if (index < 0 || index >= Count()) {
            throw platform::IndexOutOfRangeError();
        }
        return _list[static_cast<std::size_t>(index)];
    }
    // KeyNotFoundError for an unknown identifier.
    const Item& At(const std::string& identifier) const {
        const auto it = _dictionary.find(identifier);
        if (it == _dictionary.end()) {
            throw platform::KeyNotFoundError("The given key '" + identifier + "' was not present in the dictionary.");
        }
        return it->second;
    }

    // The pointer overloads compare identifiers, not addresses, so a different object with the
    // same Identifier counts as contained.
    bool Contains(const T* item) const { return item != nullptr && Contains(item->Identifier); }
    bool Contains(std::string_view identifier) const { return _dictionary.find(identifier) != _dictionary.end(); }
    int IndexOf(const T* item) const { return item == nullptr ? -1 : IndexOf(item->Identifier); }
    // Walks the vector, since the map knows no positions; −1 means not found.
    int IndexOf(std::string_view identifier) const {
        for (std::size_t i = 0; i < _list.size(); ++i) {
            if (_list[i]->Identifier == identifier) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    Item Find(std::string_view identifier) const {
        const auto it = _dictionary.find(identifier);
        return it == _dictionary.end() ? nullptr : it->second;
    }
    // The objects of the known identifiers, in the order of the identifiers.
    std::vector<Item> Find(const std::vector<std::string>& identifiers) const {
        // Unknown identifiers are skipped, so positions need not match those of the input, and a
        // repeated identifier gives its object again.
        std::vector<Item> found;
        for (const std::string& identifier : identifiers) {
            if (Item item = Find(identifier)) {
                found.push_back(std::move(item));
            }
        }
        return found;
    }
    // The first object, in insertion order, whose identifier's part after its last '.'
    // equals the suffix's part after its last '.'; none for an empty suffix or part.
    Item FindBySuffix(std::string_view suffix) const {
        // For example "a.b.first" and "x.first" both reduce to "first" and match; "first" has no
        // dot and is used whole, while "a." reduces to nothing and finds nothing.
        const std::string_view wanted = AfterLastDot(suffix);
        if (wanted.empty()) {
            return nullptr;
        }
        for (const Item& item : _list) {
            if (AfterLastDot(item->Identifier) == wanted) {
                return item;
            }
        }
        return nullptr;
    }

    void Add(Item item) {
        RequireWritable("Failed to add item. Collection is read-only.");
        if (!item) {
            throw platform::NullReferenceError("Failed to add item. Argument is null.");
        }
        // Refused before either container is touched: emplace would keep the old map entry, yet
        // push_back would still add a second one to the vector.
        if (Contains(item->Identifier)) {
            throw platform::InvalidOperationError("Failed to add item '" + item->Identifier +
                                                  "'. It's already exists in the collection.");
        }
        // The map entry comes first because the move on the next line leaves item empty.
        _dictionary.emplace(item->Identifier, item);
        _list.push_back(std::move(item));
    }
    bool Remove(const T* item) {
        RequireWritable("Failed to remove item. Collection is read-only.");
        if (item == nullptr) {
            throw platform::NullReferenceError("Failed to remove item. Argument is null.");
        }
        return RemoveIdentifier(item->Identifier);
    }
    bool Remove(std::string_view identifier) {
        RequireWritable("Failed to remove item. Collection is read-only.");
        return RemoveIdentifier(identifier);
    }
    void RemoveAt(int index) {
        RequireWritable("Failed to remove item. Collection is read-only.");
        // Read before the erase, after which the index names the next object. The operator also
        // raises for a bad index before the vector's unchecked erase can see it.
        const std::string identifier = (*this)[index]->Identifier;
        _list.erase(_list.begin() + index);
        _dictionary.erase(identifier);
    }
    void Clear() {
        RequireWritable("Failed to clear collection. Collection is read-only.");
        _list.clear();
        _dictionary.clear();
    }

    // Returns a copy that stays valid through later changes, unlike the iterators below, which
    // adding or removing may invalidate.
    std::vector<Item> ToArray() const { return _list; }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

private:
    static std::string_view AfterLastDot(std::string_view text) {
        const std::size_t dot = text.rfind('.');
        return dot == std::string_view::npos ? text : text.substr(dot + 1);
    }

    void RequireWritable(const char* message) const {
        if (ReadOnly) {
            throw platform::NotSupportedError(message);
        }
    }

    bool RemoveIdentifier(std::string_view identifier) {
        const int index = IndexOf(identifier);
        if (index < 0) {
            return false;
        }
        const std::string key = _list[static_cast<std::size_t>(index)]->Identifier;
        _list.erase(_list.begin() + index);
        _dictionary.erase(key);
        return true;
    }

    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, Item, std::less<>> _dictionary;
    std::vector<Item> _list;
};

}  // namespace Ostra::GameCenter

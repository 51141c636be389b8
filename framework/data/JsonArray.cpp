#include "framework/data/JsonArray.hpp"

#include "platform/io/errors.hpp"

#include <algorithm>
#include <iterator>

namespace Ostra::Json {

void JsonArray::Clear() {
    _collection.clear();
    ++_version;
}

void JsonArray::AddRange(const JsonNodePtr& node) {
    if (!node) {
        throw platform::NullReferenceError();
    }
    const JsonArray& other = node->ToArray();
    const std::vector<JsonNodePtr> added(other._collection.begin(), other._collection.end());
    for (const JsonNodePtr& element : added) {
        RefuseCycle(*this, element.get());
    }
    _collection.insert(_collection.end(), added.begin(), added.end());
    ++_version;
}

void JsonArray::AdoptRead(std::vector<JsonNodePtr>& elements, JsonNodeArena& arena) {
    if (!elements.empty()) {
        _collection = decltype(_collection)(JsonArenaStorage(arena.AllocateRoom<JsonNodePtr>(elements.size())));
        _collection.reserve(elements.size());
        std::move(elements.begin(), elements.end(), std::back_inserter(_collection));
    }
    elements.clear();
}

void JsonArray::RequireIndex(int index) const {
    if (index < 0 || index >= Count()) {
        throw platform::ArgumentOutOfRangeError("index", "Argument is out of range.");
    }
}

const JsonNodePtr& JsonArray::RequireElement(int index) const {
    RequireIndex(index);
    return _collection[static_cast<std::size_t>(index)];
}

const JsonNodePtr* JsonArray::FindElement(int index) const {
    return index >= 0 && index < Count() ? &_collection[static_cast<std::size_t>(index)] : nullptr;
}

void JsonArray::SetElement(int index, JsonNodePtr node) {
    RequireIndex(index);
    RefuseCycle(*this, node.get());
    _collection[static_cast<std::size_t>(index)] = std::move(node);
    ++_version;
}

void JsonArray::AppendElement(JsonNodePtr node) {
    RefuseCycle(*this, node.get());
    _collection.push_back(std::move(node));
    ++_version;
}

void JsonArray::RemoveElement(int index) {
    RequireIndex(index);
    _collection.erase(_collection.begin() + index);
    ++_version;
}

bool JsonArray::RemoveChild(const JsonNode* node) {
    const auto found = std::find_if(_collection.begin(), _collection.end(),
                                    [node](const JsonNodePtr& e) { return e.get() == node; });
    if (found == _collection.end()) {
        return false;
    }
    _collection.erase(found);
    ++_version;
    return true;
}

}  // namespace Ostra::Json

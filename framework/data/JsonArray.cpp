/*
 * Edits the cells of a JSON array. Methods that take children pass them to RefuseCycle before
 * storing them, and index and cycle checks come before the first change to the collection. Each
 * completed edit then raises _version, while a failed check or a search without a match leaves it
 * alone.
 */
#include "framework/data/JsonArray.hpp"

#include "platform/io/errors.hpp"

#include <vector>

namespace Ostra::Json {

void JsonArray::Clear() {
    _collection.Clear();
    ++_version;
}

void JsonArray::AddRange(const JsonNodePtr& node) {
    if (!node) {
        throw platform::NullReferenceError();
    }
    const JsonArray& other = node->ToArray();
    // Counted once and shared as nodes, so the scalars of both arrays are the same nodes.
    std::vector<JsonNodePtr> added;
    // The separate list lets an array be added to itself: [1, 2] becomes [1, 2, 1, 2], because
    // reading ends before appending starts.
    added.reserve(other._collection.size());
    for (const JsonCell& element : other._collection) {
        added.push_back(element.Share());
    }
    // The whole list is checked before the first append, so an exception here cannot leave the
    // array half extended.
    for (const JsonNodePtr& element : added) {
        RefuseCycle(*this, element.get());
    }
    _collection.Reserve(_collection.size() + added.size());
    for (JsonNodePtr& element : added) {
        _collection.EmplaceBack(JsonCell::Node(std::move(element)));
    }
    ++_version;
}

std::shared_ptr<JsonArray> JsonArray::OverRoom(JsonCell* room, std::size_t count) {
    auto array = std::make_shared<JsonArray>();
    array->_collection.AdoptRoom(room, count);
    return array;
}

void JsonArray::RequireIndex(int index) const {
    // An index equal to Count() is refused too: with three elements 0 to 2 pass and 3 raises, so
    // SetElement can replace but not append.
    if (index < 0 || index >= Count()) {
        throw platform::ArgumentOutOfRangeError("index", "Argument is out of range.");
    }
}

const JsonCell& JsonArray::RequireElement(int index) const {
    RequireIndex(index);
    return _collection[static_cast<std::size_t>(index)];
}

const JsonCell* JsonArray::FindElement(int index) const {
    // The range test precedes the cast, so -1 gives null instead of turning into a huge
    // std::size_t.
    return index >= 0 && index < Count() ? &_collection[static_cast<std::size_t>(index)] : nullptr;
}

void JsonArray::SetElement(int index, JsonCell child) {
    RequireIndex(index);
    RefuseCycle(*this, child.NodePointer());
    _collection[static_cast<std::size_t>(index)] = std::move(child);
    ++_version;
}

void JsonArray::AppendElement(JsonCell child) {
    RefuseCycle(*this, child.NodePointer());
    _collection.EmplaceBack(std::move(child));
    ++_version;
}

void JsonArray::RemoveElement(int index) {
    RequireIndex(index);
    _collection.Erase(static_cast<std::size_t>(index));
    ++_version;
}

bool JsonArray::RemoveChild(const JsonNode* node) {
    // Stops at the first match: a null `node` turns [null, 1, null] into [1, null]. Other nodes
    // match by identity, not by equal value.
    for (std::size_t i = 0; i < _collection.size(); ++i) {
        const JsonCell& element = _collection[i];
        // A scalar held in place was never handed out, so it is not `node`; a null is null's.
        const bool match = node == nullptr ? element.HeldKind() == JsonCell::Kind::Null
                                           : element.NodePointer() == node;
        if (match) {
            _collection.Erase(i);
            ++_version;
            return true;
        }
    }
    return false;
}

}  // namespace Ostra::Json

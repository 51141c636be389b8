#pragma once

#include "framework/data/JsonEnumerator.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonNodeArena.hpp"

#include <cstdint>
#include <vector>

namespace Ostra::Json {

// The array node: elements addressed by index, any of them possibly null (JSON null),
// appended at the end, replaced in place or removed; held by reference, never copied.
// Out-of-range indexes raise ArgumentOutOfRangeError in the demanding members.
class JsonArray : public JsonNode {
public:
    using EnumeratedItem = const JsonNodePtr&;
    using iterator = JsonEnumerator<JsonArray>;

    JsonArray() = default;

    JsonNodeType NodeType() const override { return JsonNodeType::Array; }
    int Count() const override { return static_cast<int>(_collection.size()); }
    void Clear() override;
    // Appends the elements of another array, counted once before copying, so an array
    // appended to itself ends up holding its elements twice.
    void AddRange(const JsonNodePtr& node) override;
    using JsonNode::AsArray;
    JsonArray* AsArray() override { return this; }

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, _collection.size()); }

protected:
    const JsonNodePtr& RequireElement(int index) const override;
    const JsonNodePtr* FindElement(int index) const override;
    void SetElement(int index, JsonNodePtr node) override;
    void AppendElement(JsonNodePtr node) override;
    void RemoveElement(int index) override;
    bool RemoveChild(const JsonNode* node) override;

private:
    friend class JsonEnumerator<JsonArray>;
    friend class JsonStringFormatter;
    friend class JsonBinaryFormatter;
    friend class JsonReadBuilder;

    std::uint64_t Version() const { return _version; }
    std::size_t NextPosition(std::size_t position) const { return position + 1; }
    const JsonNodePtr& ItemAt(std::size_t position) const { return _collection[position]; }
    void RequireIndex(int index) const;
    // For the readers: a freshly read node cannot close a cycle.
    void AppendRead(JsonNodePtr node) { _collection.push_back(std::move(node)); }
    // Takes the elements a reader collected into this empty array, in room of the exact size
    // in the array's own arena; `elements` is left empty with its capacity, ready for the
    // next array at that depth.
    void AdoptRead(std::vector<JsonNodePtr>& elements, JsonNodeArena& arena);

    std::vector<JsonNodePtr, JsonArenaStorage<JsonNodePtr>> _collection;
    std::uint64_t _version = 0;
};

}  // namespace Ostra::Json

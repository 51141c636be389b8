#pragma once

#include "framework/data/JsonCell.hpp"
#include "framework/data/JsonChildren.hpp"
#include "framework/data/JsonEnumerator.hpp"
#include "framework/data/JsonNode.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Ostra::Json {

// The array node: elements addressed by index, any of them possibly null (JSON null),
// appended at the end, replaced in place or removed; held by reference, never copied.
// Out-of-range indexes raise ArgumentOutOfRangeError in the demanding members. The walk
// hands out each element as a node (see JsonCell::Share).
class JsonArray : public JsonNode {
public:
    using EnumeratedItem = JsonNodePtr;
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
    const JsonCell& RequireElement(int index) const override;
    const JsonCell* FindElement(int index) const override;
    void SetElement(int index, JsonCell child) override;
    void AppendElement(JsonCell child) override;
    void RemoveElement(int index) override;
    bool RemoveChild(const JsonNode* node) override;

private:
    friend class JsonEnumerator<JsonArray>;
    friend class JsonCell;
    friend class JsonNode;
    friend class JsonStringFormatter;
    friend class JsonBinaryFormatter;

    std::uint64_t Version() const { return _version; }
    std::size_t NextPosition(std::size_t position) const { return position + 1; }
    JsonNodePtr ItemAt(std::size_t position) const { return _collection[position].Share(); }
    void RequireIndex(int index) const;
    // A new array over the `count` elements a reader left at `room` in its arena.
    static std::shared_ptr<JsonArray> OverRoom(JsonCell* room, std::size_t count);

    // First, so that it fills the node's padding.
    std::uint32_t _version = 0;
    JsonChildren<JsonCell> _collection;
};

}  // namespace Ostra::Json

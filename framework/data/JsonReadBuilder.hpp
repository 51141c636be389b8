#pragma once

#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonNodeArena.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonValue.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra::Json {

// Makes the nodes of one read, for the text and the binary reader alike: every node and
// every text in one arena, and containers that collect their children in buffers kept per
// depth (reused from one container to the next) and take them in one piece of the exact
// size at the end. Objects check their keys as they fill, so a repeated key fails where it
// stands.
class JsonReadBuilder {
public:
    JsonReadBuilder() : _allocator(_arena.Arena()) {}

    const JsonArenaAllocator<JsonValue>& Allocator() const { return _allocator; }
    template <JsonScalar T>
    JsonNodePtr Value(T value) {
        return std::allocate_shared<JsonValue>(_allocator, std::move(value));
    }
    // A String node with a copy of `text` placed beside it.
    JsonNodePtr Text(std::string_view text);

    // One level deeper: raises FormatError beyond IJsonFormatter::MaxDepth levels.
    void EnterContainer();
    void LeaveContainer() { --_depth; }

    // The empty buffer for the elements of the array read at the current level.
    std::vector<JsonNodePtr>& Elements() { return ScratchAtDepth(_elementScratch); }
    JsonNodePtr MakeArray(std::vector<JsonNodePtr>& elements);

    // The object read at the current level, filled member by member.
    class ObjectUnderWay {
    public:
        // A new member: the place of its value, which the reader fills (reading the value
        // only fills the buffers of deeper levels) before it calls Check.
        JsonNodePtr& Add(std::string_view key);
        // Raises the object's duplicate-key ArgumentError when the member just added repeats
        // a key, as the object itself would once the value is read.
        void Check();
        JsonNodePtr Finish();

    private:
        friend class JsonReadBuilder;
        ObjectUnderWay(JsonReadBuilder& builder, std::shared_ptr<JsonObject> object,
                       std::vector<JsonObject::ReadMember>& members, std::vector<std::int32_t>& index)
            : _builder(builder), _object(std::move(object)), _members(members), _index(index) {}

        // Whether `key` is among the first `count` members: small objects compare keys one by one;
        // past the object's own linear-search size the buffer gets a hash index (open
        // addressing over member numbers, -1 free), which it keeps up to date.
        bool Holds(std::string_view key, std::size_t count);
        void IndexMember(std::size_t member);

        JsonReadBuilder& _builder;
        std::shared_ptr<JsonObject> _object;
        std::vector<JsonObject::ReadMember>& _members;
        std::vector<std::int32_t>& _index;
    };
    ObjectUnderWay BeginObject();

private:
    template <typename T>
    std::vector<T>& ScratchAtDepth(std::deque<std::vector<T>>& scratch) {
        while (scratch.size() < static_cast<std::size_t>(_depth)) {
            scratch.emplace_back();
        }
        std::vector<T>& buffer = scratch[static_cast<std::size_t>(_depth) - 1];
        buffer.clear();
        return buffer;
    }

    // Declared first: the buffers, which may still hold nodes when a read fails, go before
    // the hold on the arena.
    JsonArenaHold _arena;
    JsonArenaAllocator<JsonValue> _allocator;
    int _depth = 0;
    std::deque<std::vector<JsonNodePtr>> _elementScratch;
    std::deque<std::vector<JsonObject::ReadMember>> _memberScratch;
    std::deque<std::vector<std::int32_t>> _indexScratch;
};

}  // namespace Ostra::Json

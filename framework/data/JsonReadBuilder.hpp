#pragma once

#include "framework/data/JsonCell.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonNodeArena.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonSlot.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra::Json {

// Makes the values of one read, for the text and the binary reader alike: scalars held in
// place in their containers, containers held in place in theirs (the document's root is
// made a node), every container's children and every text in one arena. Containers collect
// their children in buffers kept per depth (reused from one container to the next) and
// move them into one piece of the exact size at the end. Objects check their keys as they
// fill, so a repeated key fails where it stands.
class JsonReadBuilder {
public:
    JsonReadBuilder() = default;

    JsonNodeArena& Arena() const { return _arena.Arena(); }
    template <JsonScalar T>
    static JsonCell Value(T value) {
        return JsonCell::Of(std::move(value));
    }
    // A String with a copy of `text` placed in the arena.
    JsonCell Text(std::string_view text) { return JsonCell::BorrowedText(Arena().CopyText(text)); }

    // One level deeper: raises FormatError beyond IJsonFormatter::MaxDepth levels.
    void EnterContainer();
    void LeaveContainer() { --_depth; }

    // The empty buffer for the elements of the array read at the current level.
    std::vector<JsonCell>& Elements() {
        std::vector<JsonCell>& elements = Current().elements;
        elements.clear();
        return elements;
    }
    JsonCell MakeArray(std::vector<JsonCell>& elements);

    // The object read at the current level, filled member by member.
    class ObjectUnderWay {
    public:

        // A new member: the place of its value, which the reader fills (reading the value
        // only fills the buffers of deeper levels) before it calls Check.
        JsonCell& Add(std::string_view key);
        // Raises the object's duplicate-key ArgumentError when the member just added repeats
        // a key, as the object itself would once the value is read.
        void Check();
        JsonCell Finish();

    private:
        friend class JsonReadBuilder;
        ObjectUnderWay(JsonReadBuilder& builder, std::vector<JsonSlot>& members, std::vector<std::int32_t>& index)
            : _builder(builder), _members(members), _index(index) {}

        // Whether `key` is among the first `count` members: small objects compare keys one by one;
        // past the object's own linear-search size the buffer gets a hash index (open
        // addressing over member numbers), which it keeps up to date.
        bool Holds(std::string_view key, std::size_t count);
        void IndexMember(std::size_t member);

        JsonReadBuilder& _builder;
        std::vector<JsonSlot>& _members;
        std::vector<std::int32_t>& _index;
    };
    ObjectUnderWay BeginObject();

    // The document read, as the reader's caller gets it: a container is shared from the
    // arena, a scalar gets a node of its own (with its own text: the arena may go first).
    static JsonNodePtr Document(JsonCell root);

private:
    // The buffers of one level of nesting.
    struct Level {
        std::vector<JsonCell> elements;
        std::vector<JsonSlot> members;
        std::vector<std::int32_t> index;  // of members, for large objects
    };
    Level& Current() {
        while (_levels.size() < static_cast<std::size_t>(_depth)) {
            _levels.emplace_back();
        }
        return _levels[static_cast<std::size_t>(_depth) - 1];
    }

    // Declared first: the buffers, which may still hold containers when a read fails, go
    // before the hold on the arena.
    JsonArenaHold _arena;
    int _depth = 0;
    std::deque<Level> _levels;
};

}  // namespace Ostra::Json

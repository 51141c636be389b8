/*
 * Gathers the children of each container being read in buffers belonging to its nesting level,
 * then moves them into an exactly sized block in the arena. A reader enters a container, fills it
 * through Elements or BeginObject, finishes it and leaves, so the depth always selects the buffers
 * in use. For objects, each Add is followed by the value and then Check, which rejects a repeated
 * key before the next member.
 */
#include "framework/data/JsonReadBuilder.hpp"

#include "framework/data/IJsonFormatter.hpp"
#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace Ostra::Json {

void JsonReadBuilder::EnterContainer() {
    if (++_depth > IJsonFormatter::MaxDepth) {
        throw platform::FormatError();
    }
}

JsonCell JsonReadBuilder::MakeArray(std::vector<JsonCell>& elements) {
    JsonCell* room = nullptr;
    if (!elements.empty()) {
        room = Arena().AllocateRoom<JsonCell>(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // The room is raw arena memory, so each cell is constructed in place instead of
            // assigned.
            new (room + i) JsonCell(std::move(elements[i]));
        }
    }
    JsonCell array = JsonCell::ArrayInPlace(room, elements.size());
    elements.clear();
    return array;
}

JsonReadBuilder::ObjectUnderWay JsonReadBuilder::BeginObject() {
    Level& level = Current();
    level.members.clear();
    // An index left by the previous object at this level would refer to its members; emptying it
    // also makes Holds build a new one when needed.
    level.index.clear();
    return ObjectUnderWay(*this, level.members, level.index);
}

namespace {

// The reader's index only tells keys apart while one object is read: the length and the
// first and last eight bytes mixed are enough, far cheaper than hashing every byte.
std::size_t QuickHash(std::string_view key) {
    if (key.empty()) {
        return 0;
    }
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    // Shorter keys leave the remaining bytes zero, and keys under 16 bytes have overlapping
    // halves: for 10 bytes, head covers 0 to 7 and tail 2 to 9. Long keys that differ only in the
    // middle collide, which costs extra probes but no wrong answer, as SameKey compares in full.
    const std::size_t take = std::min<std::size_t>(key.size(), 8);
    std::memcpy(&head, key.data(), take);
    std::memcpy(&tail, key.data() + key.size() - take, take);
    const std::uint64_t mixed = (head * 0x9E3779B97F4A7C15u) ^ (tail + key.size()) * 0xC2B2AE3D27D4EB4Fu;
    return static_cast<std::size_t>(mixed ^ (mixed >> 29));
}

// Keys of one object often differ only at their end (numbered keys): the last bytes are
// compared before the whole.
bool SameKey(std::string_view held, std::string_view key) {
    return held.size() == key.size() && (key.empty() || (held.back() == key.back() && held == key));
}

}  // namespace

JsonNodePtr JsonReadBuilder::Document(JsonCell root) {
    if (root.IsScalar()) {
        return std::make_shared<JsonValue>(root.CopyScalar());
    }
    return root.Share();
}

bool JsonReadBuilder::ObjectUnderWay::Holds(std::string_view key, std::size_t count) {
    if (count < JsonObject::kLinearSearchLimit) {
        for (std::size_t member = 0; member < count; ++member) {
            if (SameKey(_members[member].key, key)) {
                return true;
            }
        }
        return false;
    }
    // Keep at least half of the table free, so every probe ends soon.
    if (_index.size() < 2 * (count + 1)) {
        // The ninth member is checked with count 8, giving a table of 32. That lasts until count
        // 16, where 34 entries are wanted and 64 are made. Only the first `count` members are
        // entered, so the one being checked cannot match itself.
        _index.assign(std::bit_ceil(std::max<std::size_t>(32, 4 * count)), JsonObject::kFreeEntry);
        for (std::size_t member = 0; member < count; ++member) {
            IndexMember(member);
        }
    }
    const std::size_t mask = _index.size() - 1;
    for (std::size_t probe = QuickHash(key) & mask;; probe = (probe + 1) & mask) {
        const std::int32_t member = _index[probe];
        // Nothing is erased during a read, so a negative entry is a free one and ends the search.
        if (member < 0) {
            return false;
        }
        if (SameKey(_members[static_cast<std::size_t>(member)].key, key)) {
            return true;
        }
    }
}

void JsonReadBuilder::ObjectUnderWay::IndexMember(std::size_t member) {
    const std::size_t mask = _index.size() - 1;
    std::size_t probe = QuickHash(_members[member].key) & mask;
    while (_index[probe] >= 0) {
        probe = (probe + 1) & mask;
    }
    _index[probe] = static_cast<std::int32_t>(member);
}

JsonCell& JsonReadBuilder::ObjectUnderWay::Add(std::string_view key) {
    // The returned reference lasts only until the next Add, which may reallocate the buffer.
    _members.emplace_back(JsonKey::Borrowed(_builder.Arena().CopyText(key)), JsonCell());
    return _members.back().value;
}

void JsonReadBuilder::ObjectUnderWay::Check() {
    const std::size_t last = _members.size() - 1;
    if (Holds(_members[last].key, last)) {
        JsonObject::ThrowDuplicateKey();
    }
    // Added only after the check, or the member would find itself. While the object is small the
    // index is empty and nothing is entered.
    if (!_index.empty()) {
        IndexMember(last);
    }
}

JsonCell JsonReadBuilder::ObjectUnderWay::Finish() {
    JsonSlot* room = nullptr;
    if (!_members.empty()) {
        room = _builder.Arena().AllocateRoom<JsonSlot>(_members.size());
        for (std::size_t i = 0; i < _members.size(); ++i) {
            new (room + i) JsonSlot(std::move(_members[i]));
        }
    }
    JsonCell object = JsonCell::ObjectInPlace(room, _members.size());
    // Clearing keeps the buffer's capacity for the next object at this depth.
    _members.clear();
    return object;
}

}  // namespace Ostra::Json

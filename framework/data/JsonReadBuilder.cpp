#include "framework/data/JsonReadBuilder.hpp"

#include "framework/data/IJsonFormatter.hpp"
#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Ostra::Json {

void JsonReadBuilder::EnterContainer() {
    if (++_depth > IJsonFormatter::MaxDepth) {
        throw platform::FormatError();
    }
}

template <typename Container>
JsonCell JsonReadBuilder::Place(Container*& placed) {
    placed = Arena().Place<Container>();
    static_cast<JsonNode*>(placed)->_placedCount.store(1, std::memory_order_relaxed);
    return JsonCell::AdoptPlaced(placed);
}

JsonCell JsonReadBuilder::MakeArray(std::vector<JsonCell>& elements) {
    JsonArray* array = nullptr;
    JsonCell cell = Place(array);
    array->AdoptRead(elements, Arena());
    return cell;
}

JsonReadBuilder::ObjectUnderWay JsonReadBuilder::BeginObject() {
    return ObjectUnderWay(*this, ScratchAtDepth(_memberScratch), ScratchAtDepth(_indexScratch));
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
    const std::size_t take = std::min<std::size_t>(key.size(), 8);
    std::memcpy(&head, key.data(), take);
    std::memcpy(&tail, key.data() + key.size() - take, take);
    const std::uint64_t mixed = (head * 0x9E3779B97F4A7C15u) ^ (tail + key.size()) * 0xC2B2AE3D27D4EB4Fu;
    return static_cast<std::size_t>(mixed ^ (mixed >> 29));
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
            if (_members[member].first == key) {
                return true;
            }
        }
        return false;
    }
    // Keep at least half of the table free, so every probe ends soon.
    if (_index.size() < 2 * (count + 1)) {
        _index.assign(std::bit_ceil(std::max<std::size_t>(32, 4 * count)), JsonObject::kFreeEntry);
        for (std::size_t member = 0; member < count; ++member) {
            IndexMember(member);
        }
    }
    const std::size_t mask = _index.size() - 1;
    for (std::size_t probe = QuickHash(key) & mask;; probe = (probe + 1) & mask) {
        const std::int32_t member = _index[probe];
        if (member < 0) {
            return false;
        }
        if (_members[static_cast<std::size_t>(member)].first == key) {
            return true;
        }
    }
}

void JsonReadBuilder::ObjectUnderWay::IndexMember(std::size_t member) {
    const std::size_t mask = _index.size() - 1;
    std::size_t probe = QuickHash(_members[member].first) & mask;
    while (_index[probe] >= 0) {
        probe = (probe + 1) & mask;
    }
    _index[probe] = static_cast<std::int32_t>(member);
}

JsonCell& JsonReadBuilder::ObjectUnderWay::Add(std::string_view key) {
    _members.emplace_back(_builder.Arena().CopyText(key), JsonCell());
    return _members.back().second;
}

void JsonReadBuilder::ObjectUnderWay::Check() {
    const std::size_t last = _members.size() - 1;
    if (Holds(_members[last].first, last)) {
        JsonObject::ThrowDuplicateKey();
    }
    if (!_index.empty()) {
        IndexMember(last);
    }
}

JsonCell JsonReadBuilder::ObjectUnderWay::Finish() {
    JsonObject* object = nullptr;
    JsonCell cell = _builder.Place(object);
    object->AdoptRead(_members, _builder.Arena());
    return cell;
}

}  // namespace Ostra::Json

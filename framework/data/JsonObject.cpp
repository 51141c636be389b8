/*
 * Keeps an object's members in a sequence of slots and finds them by key, with a linear scan while
 * places are few and an open-addressing hash index once they are more. Setting, adding and
 * removing by key start with Find; a new key goes on to Insert, which reuses a vacated slot or
 * appends one, and the index is updated along with the slots. Index entries are slot numbers, so a
 * removed member's slot stays where it is. The path members walk nested objects through
 * ResolvePath, then apply a keyed getter or setter to the last part.
 */
#include "framework/data/JsonObject.hpp"

#include "framework/data/JsonArray.hpp"
#include "platform/io/errors.hpp"

#include <functional>
#include <memory>
#include <stdexcept>

namespace Ostra::Json {

namespace {

std::size_t HashKey(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

}  // namespace

JsonObject::Lookup& JsonObject::Aside() {
    // Relaxed order is enough because only members that change the object come here, and the slots
    // they change have no protection of their own against other threads.
    Lookup* lookup = _lookup.load(std::memory_order_relaxed);
    if (lookup == nullptr) {
        lookup = new Lookup;
        _lookup.store(lookup, std::memory_order_release);
    }
    return *lookup;
}

void JsonObject::DropLookup() {
    delete _lookup.exchange(nullptr, std::memory_order_acq_rel);
}

void JsonObject::Clear() {
    _slots.Clear();
    DropLookup();
    _count = 0;
    ++_version;
}

void JsonObject::AddRange(const JsonNodePtr& node) {
    if (!node) {
        throw platform::NullReferenceError();
    }
    const JsonObject& other = node->ToObject();
    // Every value is checked before the second loop stores any, so a cycle refused here leaves
    // this object unchanged.
    for (const Member member : other) {
        RefuseCycle(*this, member.value.get());
    }
    for (const Member member : other) {
        SetMember(member.key, JsonCell::Node(member.value));
    }
}

std::int32_t JsonObject::Find(std::string_view key) const {
    const Lookup* lookup = LookupIfAny();
    // Whatever changes a large object keeps its index; only one read and never changed
    // lacks it.
    if (lookup == nullptr && _slots.size() > kLinearSearchLimit) {
        lookup = &PublishIndex();
    }
    // A lookup with an empty index belongs to a small object that has lost a member: it exists
    // only for its vacated list, so the slots are still scanned.
    if (lookup == nullptr || lookup->index.empty()) {
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            // Used() is tested even when the key matches, because a vacated slot holds a default
            // JsonKey and must not answer a look-up.
            if (_slots[i].key == key && _slots[i].Used()) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }
    const std::vector<std::int32_t>& index = lookup->index;
    const std::size_t mask = index.size() - 1;
    for (std::size_t probe = HashKey(key) & mask;; probe = (probe + 1) & mask) {
        const std::int32_t entry = index[probe];
        if (entry == kFreeEntry) {
            return -1;
        }
        // An erased entry is stepped over instead of ending the probe: a key stored further along,
        // while that entry was occupied, would otherwise be lost.
        if (entry >= 0 && _slots[static_cast<std::size_t>(entry)].key == key) {
            return entry;
        }
    }
}

const JsonObject::Lookup& JsonObject::PublishIndex() const {
    // The new lookup can start with no vacated places: RemoveMember would have created a lookup,
    // so a null one means nothing was removed since construction or Clear.
    auto built = std::make_unique<Lookup>();
    BuildIndex(*built);
    Lookup* published = nullptr;
    if (_lookup.compare_exchange_strong(published, built.get(), std::memory_order_acq_rel,
                                        std::memory_order_acquire)) {
        return *built.release();
    }
    // Another thread published the same index first.
    return *published;
}

void JsonObject::IndexSlot(std::int32_t slot) {
    // Keep at least a quarter of the table free so that every probe ends.
    Lookup& lookup = Aside();
    std::vector<std::int32_t>& index = lookup.index;
    // Erased entries count as filled, since they lengthen probes too. In a table of 32 the 24th
    // entry still fits (24 * 4 = 96), while a 25th forces a rebuild, which drops the erased ones.
    // The rebuild reads the slots, so the new member must already be stored there.
    if (index.empty() || (lookup.indexFill + 1) * 4 > index.size() * 3) {
        RebuildIndex();
        return;
    }
    const std::size_t mask = index.size() - 1;
    std::size_t probe = HashKey(_slots[static_cast<std::size_t>(slot)].key) & mask;
    while (index[probe] >= 0) {
        probe = (probe + 1) & mask;
    }
    if (index[probe] == kFreeEntry) {
        ++lookup.indexFill;
    }
    index[probe] = slot;
}

void JsonObject::UnindexSlot(std::int32_t slot) {
    if (!Indexed()) {
        return;
    }
    std::vector<std::int32_t>& index = _lookup.load(std::memory_order_relaxed)->index;
    const std::size_t mask = index.size() - 1;
    // The probe starts from the slot's own key, so this has to run before the key is reset. It has
    // no exit for a missing entry and relies on the slot being indexed.
    for (std::size_t probe = HashKey(_slots[static_cast<std::size_t>(slot)].key) & mask;;
         probe = (probe + 1) & mask) {
        if (index[probe] == slot) {
            index[probe] = kErasedEntry;
            return;
        }
    }
}

void JsonObject::BuildIndex(Lookup& lookup) const {
    std::size_t capacity = 16;
    // The capacity stays a power of two, as masking requires, and leaves at least half the table
    // free: 9 members need 20 entries and get 32.
    while (capacity < static_cast<std::size_t>(_count) * 2 + 2) {
        capacity *= 2;
    }
    std::vector<std::int32_t>& index = lookup.index;
    index.assign(capacity, kFreeEntry);
    lookup.indexFill = 0;
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i].Used()) {
            continue;
        }
        std::size_t probe = HashKey(_slots[i].key) & mask;
        while (index[probe] != kFreeEntry) {
            probe = (probe + 1) & mask;
        }
        index[probe] = static_cast<std::int32_t>(i);
        ++lookup.indexFill;
    }
}

// Expects a key that is not present, which both callers establish with Find; a second copy would
// go unnoticed.
void JsonObject::Insert(std::string_view key, JsonCell child) {
    std::int32_t slot;
    Lookup* lookup = _lookup.load(std::memory_order_relaxed);
    if (lookup != nullptr && !lookup->vacated.empty()) {
        slot = lookup->vacated.back();
        lookup->vacated.pop_back();
        JsonSlot& place = _slots[static_cast<std::size_t>(slot)];
        place.key = JsonKey(key);
        place.value = std::move(child);
    } else {
        slot = static_cast<std::int32_t>(_slots.size());
        _slots.EmplaceBack(JsonKey(key), std::move(child));
    }
    // Counted before indexing, because a rebuild sizes its table from _count. The ninth place is
    // the first to bring in the index.
    ++_count;
    if (Indexed() || _slots.size() > kLinearSearchLimit) {
        IndexSlot(slot);
    }
    ++_version;
}

void JsonObject::ThrowDuplicateKey() {
    throw platform::ArgumentError("An element with the same key already exists in the dictionary.");
}

// No index is built here; for more than kLinearSearchLimit members the first Find does it.
std::shared_ptr<JsonObject> JsonObject::OverRoom(JsonSlot* room, std::size_t count) {
    auto object = std::make_shared<JsonObject>();
    object->_slots.AdoptRoom(room, count);
    object->_count = static_cast<int>(count);
    return object;
}

const JsonCell& JsonObject::RequireMember(std::string_view key) const {
    const std::int32_t slot = Find(key);
    if (slot < 0) {
        throw platform::KeyNotFoundError();
    }
    return _slots[static_cast<std::size_t>(slot)].value;
}

const JsonCell* JsonObject::FindMember(std::string_view key) const {
    const std::int32_t slot = Find(key);
    // Null means that the key is absent; a member whose value is JSON null still yields its cell.
    return slot >= 0 ? &_slots[static_cast<std::size_t>(slot)].value : nullptr;
}

void JsonObject::SetMember(std::string_view key, JsonCell child) {
    // Runs before anything is stored, so a refusal leaves the members as they were.
    RefuseCycle(*this, child.NodePointer());
    const std::int32_t slot = Find(key);
    if (slot < 0) {
        Insert(key, std::move(child));
        return;
    }
    _slots[static_cast<std::size_t>(slot)].value = std::move(child);
    ++_version;
}

void JsonObject::AddMember(std::string_view key, JsonCell child) {
    // A repeated key is reported ahead of a cycle when both apply.
    if (Find(key) >= 0) {
        ThrowDuplicateKey();
    }
    RefuseCycle(*this, child.NodePointer());
    Insert(key, std::move(child));
}

bool JsonObject::RemoveMember(std::string_view key) {
    const std::int32_t slot = Find(key);
    if (slot < 0) {
        return false;
    }
    // The index entry goes first, while the slot still has the key that leads to it. The slot is
    // then emptied but not taken out of the sequence, because shifting later slots would
    // invalidate the numbers held in the index and the vacated list.
    UnindexSlot(slot);
    JsonSlot& place = _slots[static_cast<std::size_t>(slot)];
    place.key = JsonKey();
    place.value = JsonCell::Vacant();
    Aside().vacated.push_back(slot);
    --_count;
    ++_version;
    return true;
}

bool JsonObject::RemoveChild(const JsonNode* node) {
    for (const JsonSlot& slot : _slots) {
        // A scalar held in place was never handed out, so it is not `node`; a null is null's.
        const bool match = node == nullptr ? slot.value.HeldKind() == JsonCell::Kind::Null
                                           : slot.value.NodePointer() == node;
        if (match) {
            // The key is copied because RemoveMember resets the slot that the view comes from.
            // Only the first match in sequence order is removed.
            const std::string key(slot.key.View());
            return RemoveMember(key);
        }
    }
    return false;
}

JsonObject* JsonObject::ResolvePath(std::string_view path, bool create, std::string_view& key) {
    JsonObject* current = this;
    std::size_t start = 0;
    for (std::size_t end = path.find_first_of("/."); end != std::string_view::npos;
         start = end + 1, end = path.find_first_of("/.", start)) {
        // For "a/b.c" the loop steps into "a", then "b", and leaves "c" as the key. A path without
        // separators skips the loop and is itself the key in this object. Empty parts are not
        // skipped: "a//b" looks up an empty key under "a".
        const std::string_view part = path.substr(start, end - start);
        JsonObjectPtr next = current->OptObject(part);
        if (!next) {
            if (!create) {
                return nullptr;
            }
            next = std::make_shared<JsonObject>();
            current->Set(part, next);
        }
        // The parent tree holds `next`, so the raw pointer stays valid for this call.
        current = next.get();
    }
    key = path.substr(start);
    return current;
}

const JsonObject& JsonObject::RequireParent(std::string_view path, std::string_view& key) const {
    const JsonObject* parent = FindParent(path, key);
    if (parent == nullptr) {
        throw std::runtime_error("node '" + std::string(path) + "' is not found");
    }
    return *parent;
}

template <typename Result>
Result JsonObject::GetAtPath(std::string_view path, Result (JsonNode::*get)(std::string_view) const) const {
    std::string_view key;
    // The object expression is evaluated before the argument, so RequireParent has filled `key` by
    // the time it is passed.
    return (RequireParent(path, key).*get)(key);
}

template <typename Result>
Result JsonObject::OptAtPath(std::string_view path, Result (JsonNode::*opt)(std::string_view) const) const {
    std::string_view key;
    const JsonObject* parent = FindParent(path, key);
    return parent != nullptr ? (parent->*opt)(key) : Result{};
}

JsonNodePtr JsonObject::GetNodeFromPath(std::string_view path) const {
    return GetAtPath(path, &JsonNode::GetNode);
}

JsonNodePtr JsonObject::OptNodeFromPath(std::string_view path) const {
    return OptAtPath(path, &JsonNode::OptNode);
}

void JsonObject::SetNodeToPath(std::string_view path, JsonNodePtr value) {
    std::string_view key;
    // MakeParent likewise sets `key` before Set receives it. Parents created on the way remain
    // even if Set then throws.
    MakeParent(path, key).Set(key, std::move(value));
}

JsonArrayPtr JsonObject::GetArrayFromPath(std::string_view path) const {
    return GetAtPath(path, &JsonNode::GetArray);
}

JsonArrayPtr JsonObject::OptArrayFromPath(std::string_view path) const {
    return OptAtPath(path, &JsonNode::OptArray);
}

void JsonObject::SetArrayToPath(std::string_view path, JsonArrayPtr value) {
    SetNodeToPath(path, std::move(value));
}

JsonObjectPtr JsonObject::GetObjectFromPath(std::string_view path) const {
    return GetAtPath(path, &JsonNode::GetObject);
}

JsonObjectPtr JsonObject::OptObjectFromPath(std::string_view path) const {
    return OptAtPath(path, &JsonNode::OptObject);
}

void JsonObject::SetObjectToPath(std::string_view path, JsonObjectPtr value) {
    SetNodeToPath(path, std::move(value));
}

}  // namespace Ostra::Json

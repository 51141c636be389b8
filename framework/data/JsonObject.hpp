#pragma once

#include "framework/data/JsonCell.hpp"
#include "framework/data/JsonChildren.hpp"
#include "framework/data/JsonEnumerator.hpp"
#include "framework/data/JsonKey.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonSlot.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ostra::Json {

// The object node: named members, each a node or null (JSON null), keys compared
// ordinally. Members keep places in a sequence that both formats write in: a new key takes
// the most recently vacated place, else goes to the end; replacing a value keeps its place;
// Clear forgets vacated places. Without removals that is the order of first addition.
// Path members address nested objects by keys separated by '/' or '.'. The walk hands out
// each value as a node (see JsonCell::Share).
class JsonObject : public JsonNode {
public:
    struct Member {
        std::string_view key;
        JsonNodePtr value;
    };
    using EnumeratedItem = Member;
    using iterator = JsonEnumerator<JsonObject>;

    JsonObject() = default;
    ~JsonObject() override { DropLookup(); }

    JsonNodeType NodeType() const override { return JsonNodeType::Object; }
    int Count() const override { return _count; }
    void Clear() override;
    // Sets every member of another object here, in its order; values are shared. Merging a
    // non-empty object into itself fails at its second step, as any change under
    // enumeration does.
    void AddRange(const JsonNodePtr& node) override;
    using JsonNode::AsObject;
    JsonObject* AsObject() override { return this; }

    // True for a present key, also when its value is null.
    bool ContainsKey(std::string_view key) const { return Find(key) >= 0; }

    iterator begin() const { return iterator(this, NextPosition(kBeforeFirst)); }
    iterator end() const { return iterator(this, _slots.size()); }

    // Path members. Get… raise std::runtime_error "node '<path>' is not found" when a parent
    // is missing or not an object, and the key's own error for the last key; Opt… answer
    // the default; Set… create missing parents, replacing a non-object in its place.
    JsonNodePtr GetNodeFromPath(std::string_view path) const;
    JsonNodePtr OptNodeFromPath(std::string_view path) const;
    void SetNodeToPath(std::string_view path, JsonNodePtr value);
    JsonArrayPtr GetArrayFromPath(std::string_view path) const;
    JsonArrayPtr OptArrayFromPath(std::string_view path) const;
    void SetArrayToPath(std::string_view path, JsonArrayPtr value);
    JsonObjectPtr GetObjectFromPath(std::string_view path) const;
    JsonObjectPtr OptObjectFromPath(std::string_view path) const;
    void SetObjectToPath(std::string_view path, JsonObjectPtr value);

    template <JsonScalar T>
    T GetFromPath(std::string_view path) const {
        std::string_view key;
        return RequireParent(path, key).Get<T>(key);
    }
    template <JsonScalar T>
    T OptFromPath(std::string_view path, T defaultValue = T{}) const {
        std::string_view key;
        const JsonObject* parent = FindParent(path, key);
        return parent != nullptr ? parent->Opt<T>(key, std::move(defaultValue)) : defaultValue;
    }
    template <JsonScalarArg T>
    void SetToPath(std::string_view path, T&& value) {
        std::string_view key;
        MakeParent(path, key).Set(key, std::forward<T>(value));
    }

#define OSTRA_JSON_OBJECT_PATH_MEMBERS(Name, V)                          \
    V Get##Name##FromPath(std::string_view path) const {                 \
        return GetFromPath<V>(path);                                     \
    }                                                                    \
    V Opt##Name##FromPath(std::string_view path) const {                 \
        return OptFromPath<V>(path);                                     \
    }                                                                    \
    V Opt##Name##FromPath(std::string_view path, V defaultValue) const { \
        return OptFromPath<V>(path, std::move(defaultValue));            \
    }                                                                    \
    void Set##Name##ToPath(std::string_view path, V value) {             \
        SetToPath(path, std::move(value));                               \
    }

    OSTRA_JSON_SCALAR_TYPES(OSTRA_JSON_OBJECT_PATH_MEMBERS)
#undef OSTRA_JSON_OBJECT_PATH_MEMBERS

protected:
    const JsonCell& RequireMember(std::string_view key) const override;
    const JsonCell* FindMember(std::string_view key) const override;
    void SetMember(std::string_view key, JsonCell child) override;
    void AddMember(std::string_view key, JsonCell child) override;
    bool RemoveMember(std::string_view key) override;
    bool RemoveChild(const JsonNode* node) override;

private:
    friend class JsonEnumerator<JsonObject>;
    friend class JsonCell;
    friend class JsonNode;
    friend class JsonStringFormatter;
    friend class JsonBinaryFormatter;
    friend class JsonReadBuilder;

    // What only objects that lose members or grow large need, kept aside so that the many
    // small objects of a read document do without it. A large object read and never
    // changed gets its index at its first look-up, which may come from several threads at
    // once: each builds one and the first to publish it wins.
    struct Lookup {
        std::vector<std::int32_t> vacated;  // the most recently vacated place last
        std::vector<std::int32_t> index;    // open addressing over slot numbers; empty while small
        std::size_t indexFill = 0;          // entries of index that are not free
    };

    static constexpr std::size_t kBeforeFirst = static_cast<std::size_t>(-1);
    // Objects up to this many places are searched linearly; larger ones get a hash index.
    static constexpr std::size_t kLinearSearchLimit = 8;
    static constexpr std::int32_t kFreeEntry = -1;
    static constexpr std::int32_t kErasedEntry = -2;

    std::uint64_t Version() const {
        return _version;
    }
    std::size_t NextPosition(std::size_t position) const {
        do {
            ++position;
        } while (position < _slots.size() && !_slots[position].Used());
        return position;
    }
    Member ItemAt(std::size_t position) const {
        return {_slots[position].key, _slots[position].value.Share()};
    }

    // The slot of `key`, or -1.
    std::int32_t Find(std::string_view key) const;
    void Insert(std::string_view key, JsonCell child);
    // A new object over the `count` members a reader left at `room` in its arena (distinct
    // keys, checked by the reader).
    static std::shared_ptr<JsonObject> OverRoom(JsonSlot* room, std::size_t count);
    [[noreturn]] static void ThrowDuplicateKey();

    void IndexSlot(std::int32_t slot);
    void UnindexSlot(std::int32_t slot);
    // `lookup`'s index made anew over every used slot.
    void BuildIndex(Lookup& lookup) const;
    void RebuildIndex() { BuildIndex(Aside()); }
    // The lookup of a large object read and never changed, made and published now.
    const Lookup& PublishIndex() const;

    // Splits `path` at every '/' and '.'; `key` is the last part (a view into `path`) and
    // the result the object holding it, or null when a parent is missing (never with create).
    JsonObject* ResolvePath(std::string_view path, bool create, std::string_view& key);
    const JsonObject* FindParent(std::string_view path, std::string_view& key) const {
        return const_cast<JsonObject*>(this)->ResolvePath(path, false, key);
    }
    const JsonObject& RequireParent(std::string_view path, std::string_view& key) const;
    // A keyed reader of JsonNode applied at the end of a path.
    template <typename Result>
    Result GetAtPath(std::string_view path, Result (JsonNode::*get)(std::string_view) const) const;
    template <typename Result>
    Result OptAtPath(std::string_view path, Result (JsonNode::*opt)(std::string_view) const) const;
    JsonObject& MakeParent(std::string_view path, std::string_view& key) {
        return *ResolvePath(path, true, key);
    }

    const Lookup* LookupIfAny() const { return _lookup.load(std::memory_order_acquire); }
    bool Indexed() const {
        const Lookup* lookup = LookupIfAny();
        return lookup != nullptr && !lookup->index.empty();
    }
    // The lookup, made if there is none; for the members that change the object.
    Lookup& Aside();
    void DropLookup();

    std::uint32_t _version = 0;
    int _count = 0;
    JsonChildren<JsonSlot> _slots;
    // Owned; atomic only for the first look-ups of a large object read (see Lookup).
    mutable std::atomic<Lookup*> _lookup{nullptr};
};

}  // namespace Ostra::Json

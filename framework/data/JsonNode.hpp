#pragma once

#include "framework/data/JsonCell.hpp"
#include "framework/data/JsonScalar.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Ostra::Json {

class JsonNode;
class JsonArray;
class JsonObject;
class JsonValue;

// Nodes are shared, never copied; a null pointer is JSON null.
using JsonNodePtr = std::shared_ptr<JsonNode>;
using JsonArrayPtr = std::shared_ptr<JsonArray>;
using JsonObjectPtr = std::shared_ptr<JsonObject>;
using JsonValuePtr = std::shared_ptr<JsonValue>;

enum class JsonNodeType { Object = 0, Array = 1, Boolean = 2, Numeric = 3, String = 4 };

// The one interface through which every node of a JSON document is read and written, so a
// parsed reply can be walked without testing node kinds: Opt… never raises for a missing,
// null or mismatched child and answers a default, Get… raises, TryGet… reports false.
// Members a node's kind does not support raise InvalidCastError (Get…, To…(), edits) or
// answer a default (Opt…, As…, To…(default)).
//
// Typed members exist for the eight scalar types, as templates (`Get<std::int32_t>(key)`)
// and under their names (`GetInt32(key)`); both forms behave identically. Containers
// override the protected hooks; the families are built on them once.
//
// Containers hold their scalar children in place, and a read document its containers too;
// a child asked for as a node (Item, GetNode, OptNode, GetArray, a walk) is given a node
// then, which stays that child, so a tree is not to be read from two threads at once
// without a lock. Typed reads never make nodes, and may share a tree between threads.
class JsonNode {
public:
    virtual ~JsonNode() = default;
    JsonNode(const JsonNode&) = delete;
    JsonNode& operator=(const JsonNode&) = delete;

    // The text of `s` read leniently; nullptr when it holds no token. Raises FormatError.
    static JsonNodePtr ParseJsonString(std::string_view s);
    // As ParseJsonString, every error turned into false with `json` null.
    static bool TryParseJsonString(std::string_view s, JsonNodePtr& json);
    // This node as text: compact when `minify`, else indented by four spaces.
    std::string ToJsonString(bool minify) const;

    virtual JsonNodeType NodeType() const = 0;

    // Appends (array) or merges (object) the children of `node`, shared, not copied.
    virtual void AddRange(const JsonNodePtr& node);
    virtual int Count() const;
    virtual void Clear();

    // This node as an array or object: the tolerant forms give null, the demanding ones raise.
    virtual JsonArray* AsArray() { return nullptr; }
    virtual JsonObject* AsObject() { return nullptr; }
    // The scalar node behind the typed members of the node itself; null for containers.
    virtual JsonValue* AsValue() { return nullptr; }
    const JsonArray* AsArray() const { return const_cast<JsonNode*>(this)->AsArray(); }
    const JsonObject* AsObject() const { return const_cast<JsonNode*>(this)->AsObject(); }
    const JsonValue* AsValue() const { return const_cast<JsonNode*>(this)->AsValue(); }
    JsonArray& ToArray();
    JsonObject& ToObject();

    // Indexed children (arrays).
    JsonNodePtr Item(int index) const { return RequireElement(index).Share(); }
    void SetItem(int index, JsonNodePtr node) { SetElement(index, ChildOf(std::move(node))); }
    void Add(JsonNodePtr node) { AppendElement(ChildOf(std::move(node))); }
    void AddNode(JsonNodePtr node) { AppendElement(ChildOf(std::move(node))); }
    void Set(int index, JsonNodePtr node) { SetElement(index, ChildOf(std::move(node))); }
    void SetNode(int index, JsonNodePtr node) { SetElement(index, ChildOf(std::move(node))); }
    void Remove(int index) { RemoveElement(index); }
    JsonNodePtr GetNode(int index) const { return RequireElement(index).Share(); }
    JsonNodePtr OptNode(int index) const;
    bool TryGetNode(int index, JsonNodePtr& value) const;
    JsonArrayPtr GetArray(int index) const { return ArrayOf(RequireElement(index)); }
    JsonArrayPtr OptArray(int index) const { return TolerantArrayOf(FindElement(index)); }
    bool TryGetArray(int index, JsonArrayPtr& value) const;
    JsonObjectPtr GetObject(int index) const { return ObjectOf(RequireElement(index)); }
    JsonObjectPtr OptObject(int index) const { return TolerantObjectOf(FindElement(index)); }
    bool TryGetObject(int index, JsonObjectPtr& value) const;

    // Removes the first child that is this very node (a null argument: the first null child).
    bool Remove(const JsonNodePtr& node) { return RemoveChild(node.get()); }
    bool Remove(std::nullptr_t) { return RemoveChild(nullptr); }

    // Keyed children (objects).
    JsonNodePtr Item(std::string_view key) const { return RequireMember(key).Share(); }
    void SetItem(std::string_view key, JsonNodePtr node) { SetMember(key, ChildOf(std::move(node))); }
    void Add(std::string_view key, JsonNodePtr node) { AddMember(key, ChildOf(std::move(node))); }
    void AddNode(std::string_view key, JsonNodePtr node) { AddMember(key, ChildOf(std::move(node))); }
    void Set(std::string_view key, JsonNodePtr node) { SetMember(key, ChildOf(std::move(node))); }
    void SetNode(std::string_view key, JsonNodePtr node) { SetMember(key, ChildOf(std::move(node))); }
    bool Remove(std::string_view key) { return RemoveMember(key); }
    JsonNodePtr GetNode(std::string_view key) const { return RequireMember(key).Share(); }
    JsonNodePtr OptNode(std::string_view key) const;
    // True for a present key even when its value is null.
    bool TryGetNode(std::string_view key, JsonNodePtr& value) const;
    JsonArrayPtr GetArray(std::string_view key) const { return ArrayOf(RequireMember(key)); }
    JsonArrayPtr OptArray(std::string_view key) const { return TolerantArrayOf(FindMember(key)); }
    bool TryGetArray(std::string_view key, JsonArrayPtr& value) const;
    JsonObjectPtr GetObject(std::string_view key) const { return ObjectOf(RequireMember(key)); }
    JsonObjectPtr OptObject(std::string_view key) const { return TolerantObjectOf(FindMember(key)); }
    bool TryGetObject(std::string_view key, JsonObjectPtr& value) const;

    // Typed members of the node itself (scalar nodes).
    template <JsonScalar T>
    T To() const;
    template <JsonScalar T>
    T To(T defaultValue) const;
    template <JsonScalar T>
    T As() const {
        return To<T>(T{});
    }
    template <JsonScalarArg T>
    void Set(T&& value);

    // Typed members by index: the child converted by its To…; typed setters and adders
    // always store a new scalar.
    template <JsonScalar T>
    T Get(int index) const {
        return Convert<T>(RequireElement(index));
    }
    template <JsonScalar T>
    T Opt(int index, T defaultValue = T{}) const {
        return Tolerant<T>(FindElement(index), std::move(defaultValue));
    }
    template <JsonScalar T>
    bool TryGet(int index, T& value) const {
        return TryConvert(FindElement(index), value);
    }
    template <JsonScalarArg T>
    void Set(int index, T&& value) {
        SetElement(index, JsonCell::Of(std::forward<T>(value)));
    }
    template <JsonScalarArg T>
    void Add(T&& value) {
        AppendElement(JsonCell::Of(std::forward<T>(value)));
    }

    // Typed members by key.
    template <JsonScalar T>
    T Get(std::string_view key) const {
        return Convert<T>(RequireMember(key));
    }
    template <JsonScalar T>
    T Opt(std::string_view key, T defaultValue = T{}) const {
        return Tolerant<T>(FindMember(key), std::move(defaultValue));
    }
    template <JsonScalar T>
    bool TryGet(std::string_view key, T& value) const {
        return TryConvert(FindMember(key), value);
    }
    template <JsonScalarArg T>
    void Set(std::string_view key, T&& value) {
        SetMember(key, JsonCell::Of(std::forward<T>(value)));
    }
    template <JsonScalarArg T>
    void Add(std::string_view key, T&& value) {
        AddMember(key, JsonCell::Of(std::forward<T>(value)));
    }

#define OSTRA_JSON_NODE_NAMED_MEMBERS(Name, V)                \
    V To##Name() const {                                      \
        return To<V>();                                       \
    }                                                         \
    V To##Name(V defaultValue) const {                        \
        return To<V>(std::move(defaultValue));                \
    }                                                         \
    void Set##Name(V value) {                                 \
        Set(std::move(value));                                \
    }                                                         \
    V As##Name() const {                                      \
        return As<V>();                                       \
    }                                                         \
    void SetAs##Name(V value) {                               \
        Set(std::move(value));                                \
    }                                                         \
    V Get##Name(int index) const {                            \
        return Get<V>(index);                                 \
    }                                                         \
    V Opt##Name(int index) const {                            \
        return Opt<V>(index);                                 \
    }                                                         \
    V Opt##Name(int index, V defaultValue) const {            \
        return Opt<V>(index, std::move(defaultValue));        \
    }                                                         \
    void Set##Name(int index, V value) {                      \
        Set(index, std::move(value));                         \
    }                                                         \
    void Add##Name(V value) {                                 \
        Add(std::move(value));                                \
    }                                                         \
    bool TryGet##Name(int index, V& value) const {            \
        return TryGet<V>(index, value);                       \
    }                                                         \
    V Get##Name(std::string_view key) const {                 \
        return Get<V>(key);                                   \
    }                                                         \
    V Opt##Name(std::string_view key) const {                 \
        return Opt<V>(key);                                   \
    }                                                         \
    V Opt##Name(std::string_view key, V defaultValue) const { \
        return Opt<V>(key, std::move(defaultValue));          \
    }                                                         \
    void Set##Name(std::string_view key, V value) {           \
        Set(key, std::move(value));                           \
    }                                                         \
    void Add##Name(std::string_view key, V value) {           \
        Add(key, std::move(value));                           \
    }                                                         \
    bool TryGet##Name(std::string_view key, V& value) const { \
        return TryGet<V>(key, value);                         \
    }

    OSTRA_JSON_SCALAR_TYPES(OSTRA_JSON_NODE_NAMED_MEMBERS)
#undef OSTRA_JSON_NODE_NAMED_MEMBERS

protected:
    JsonNode() = default;

    // Hooks of the containers, over the children's cells. The defaults are those of a node
    // without children: the demanding ones raise InvalidCastError, the finders answer "not
    // there". A child stored through them is checked for cycles by the container.
    virtual const JsonCell& RequireElement(int index) const;
    virtual const JsonCell* FindElement(int index) const;
    virtual void SetElement(int index, JsonCell child);
    virtual void AppendElement(JsonCell child);
    virtual void RemoveElement(int index);
    virtual bool RemoveChild(const JsonNode* node);
    virtual const JsonCell& RequireMember(std::string_view key) const;
    virtual const JsonCell* FindMember(std::string_view key) const;
    virtual void SetMember(std::string_view key, JsonCell child);
    virtual void AddMember(std::string_view key, JsonCell child);
    virtual bool RemoveMember(std::string_view key);

    // Raises ArgumentError when storing `child` in `container` would make a cycle: the
    // formats walk trees recursively and shared ownership would never free a cycle.
    static void RefuseCycle(const JsonNode& container, const JsonNode* child);

private:
    static JsonCell ChildOf(JsonNodePtr node) { return JsonCell::Node(std::move(node)); }

    // A Get member's conversion: null raises NullReferenceError, a container InvalidCastError.
    template <JsonScalar T>
    static T Convert(const JsonCell& child);
    // An Opt member's conversion: `defaultValue` for a missing or null child or a failure.
    template <JsonScalar T>
    static T Tolerant(const JsonCell* child, T defaultValue);
    // A TryGet member's conversion: `value` is the zero value unless the child converts.
    template <JsonScalar T>
    static bool TryConvert(const JsonCell* child, T& value);

    static JsonArrayPtr ArrayOf(const JsonCell& child);
    static JsonObjectPtr ObjectOf(const JsonCell& child);
    static JsonArrayPtr TolerantArrayOf(const JsonCell* child);
    static JsonObjectPtr TolerantObjectOf(const JsonCell* child);
    [[noreturn]] static void ThrowInvalidCast();
    [[noreturn]] static void ThrowNullReference();
};

}  // namespace Ostra::Json

// The typed templates above need the scalar node; it is defined there, after this class.
#include "framework/data/JsonValue.hpp"

/*
 * Supplies what nodes of every kind share: conversion to and from text, the lookups of children as
 * nodes, arrays or objects, and the behaviour of a node without children. A lookup goes through a
 * virtual hook to a JsonCell, whose Share() yields the node pointer handed out. Containers
 * override the hooks; the versions here either throw or report nothing found. RefuseCycle is there
 * for containers to call before they store a child.
 */
#include "framework/data/JsonNode.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonNodeArena.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonStringFormatter.hpp"
#include "platform/io/errors.hpp"

#include <concepts>
#include <unordered_set>
#include <vector>

namespace Ostra::Json {

JsonNodePtr JsonNode::ParseJsonString(std::string_view s) {
    return JsonStringFormatter().Deserialize(s);
}

// Text without any token returns true with a null json, so a true result does not promise a node
// to dereference.
bool JsonNode::TryParseJsonString(std::string_view s, JsonNodePtr& json) {
    try {
        json = ParseJsonString(s);
        return true;
    } catch (const std::exception&) {
        json = nullptr;
        return false;
    }
}

std::string JsonNode::ToJsonString(bool minify) const {
    return JsonStringFormatter().Serialize(this, minify);
}

void JsonNode::AddRange(const JsonNodePtr&) {
    ThrowInvalidCast();
}

int JsonNode::Count() const {
    ThrowInvalidCast();
}

void JsonNode::Clear() {
    ThrowInvalidCast();
}

// The reference owns nothing, so the caller must keep this node alive while using it.
JsonArray& JsonNode::ToArray() {
    JsonArray* array = AsArray();
    if (array == nullptr) {
        ThrowInvalidCast();
    }
    return *array;
}

JsonObject& JsonNode::ToObject() {
    JsonObject* object = AsObject();
    if (object == nullptr) {
        ThrowInvalidCast();
    }
    return *object;
}

JsonNodePtr JsonNode::OptNode(int index) const {
    const JsonCell* child = FindElement(index);
    return child != nullptr ? child->Share() : nullptr;
}

// An element that is JSON null gives false here, the same as a missing index; the keyed form tells
// the two apart.
bool JsonNode::TryGetNode(int index, JsonNodePtr& value) const {
    value = OptNode(index);
    return value != nullptr;
}

bool JsonNode::TryGetArray(int index, JsonArrayPtr& value) const {
    value = OptArray(index);
    return value != nullptr;
}

bool JsonNode::TryGetObject(int index, JsonObjectPtr& value) const {
    value = OptObject(index);
    return value != nullptr;
}

JsonNodePtr JsonNode::OptNode(std::string_view key) const {
    const JsonCell* child = FindMember(key);
    return child != nullptr ? child->Share() : nullptr;
}

bool JsonNode::TryGetNode(std::string_view key, JsonNodePtr& value) const {
    const JsonCell* child = FindMember(key);
    value = child != nullptr ? child->Share() : nullptr;
    // Tests the cell and not the shared pointer, because a present member holding JSON null also
    // gives a null pointer.
    return child != nullptr;
}

bool JsonNode::TryGetArray(std::string_view key, JsonArrayPtr& value) const {
    value = OptArray(key);
    return value != nullptr;
}

bool JsonNode::TryGetObject(std::string_view key, JsonObjectPtr& value) const {
    value = OptObject(key);
    return value != nullptr;
}

const JsonCell& JsonNode::RequireElement(int) const {
    ThrowInvalidCast();
}

// Returning null lets the Opt and TryGet members answer their defaults on a scalar, where
// RequireElement makes the Get members throw.
const JsonCell* JsonNode::FindElement(int) const {
    return nullptr;
}

void JsonNode::SetElement(int, JsonCell) {
    ThrowInvalidCast();
}

void JsonNode::AppendElement(JsonCell) {
    ThrowInvalidCast();
}

void JsonNode::RemoveElement(int) {
    ThrowInvalidCast();
}

bool JsonNode::RemoveChild(const JsonNode*) {
    ThrowInvalidCast();
}

const JsonCell& JsonNode::RequireMember(std::string_view) const {
    ThrowInvalidCast();
}

const JsonCell* JsonNode::FindMember(std::string_view) const {
    return nullptr;
}

void JsonNode::SetMember(std::string_view, JsonCell) {
    ThrowInvalidCast();
}

void JsonNode::AddMember(std::string_view, JsonCell) {
    ThrowInvalidCast();
}

bool JsonNode::RemoveMember(std::string_view) {
    ThrowInvalidCast();
}

// Searches downwards from the child for the container. If a holds b, storing a in b starts at a,
// reaches b, finds that it is the container and throws. Null and scalars return at once, having no
// descendants.
void JsonNode::RefuseCycle(const JsonNode& container, const JsonNode* child) {
    if (child == nullptr || (child->AsArray() == nullptr && child->AsObject() == nullptr)) {
        return;
    }
    // Iterative walk: the subtree being added may itself be deep.
    std::vector<const JsonNode*> pending{child};
    // Shared nodes can be reached by several paths; expanding each only once keeps the walk from
    // repeating whole subtrees.
    std::unordered_set<const JsonNode*> seen;
    while (!pending.empty()) {
        const JsonNode* node = pending.back();
        pending.pop_back();
        if (node == &container) {
            throw platform::ArgumentError("A node cannot be placed inside itself or one of its descendants.",
                                          "node");
        }
        if (!seen.insert(node).second) {
            continue;
        }
        // Only nodes can hold the container; scalars held in place are passed over.
        if (const JsonArray* array = node->AsArray()) {
            for (const JsonCell& element : array->_collection) {
                if (const JsonNode* child = element.NodePointer()) {
                    pending.push_back(child);
                }
            }
        } else if (const JsonObject* object = node->AsObject()) {
            for (const JsonSlot& slot : object->_slots) {
                if (const JsonNode* child = slot.value.NodePointer()) {
                    pending.push_back(child);
                }
            }
        }
    }
}

// Scalars held in place are never containers: they fail or give null without being given
// a node of their own. A container held in place is given its node only when it is of the
// kind asked for.

namespace {

// The kind passed must be the one that matches Container, because the static_cast is unchecked.
// The raw pointer outlives the temporary from Share(), since the cell keeps the node it was given.
template <typename Container>
Container* ContainerOf(const JsonCell& child, JsonCell::Kind inPlace) {
    if (child.HeldKind() == inPlace) {
        return static_cast<Container*>(child.Share().get());
    }
    JsonNode* node = child.NodePointer();
    if constexpr (std::same_as<Container, JsonArray>) {
        return node != nullptr ? node->AsArray() : nullptr;
    } else {
        return node != nullptr ? node->AsObject() : nullptr;
    }
}

}  // namespace

JsonArrayPtr JsonNode::ArrayOf(const JsonCell& child) {
    // Tested before the conversion, which gives null for JSON null and for a wrong kind alike;
    // afterwards the two errors could not be told apart.
    if (child.HeldKind() == JsonCell::Kind::Null) {
        ThrowNullReference();
    }
    JsonArrayPtr array = TolerantArrayOf(&child);
    if (array == nullptr) {
        ThrowInvalidCast();
    }
    return array;
}

JsonObjectPtr JsonNode::ObjectOf(const JsonCell& child) {
    if (child.HeldKind() == JsonCell::Kind::Null) {
        ThrowNullReference();
    }
    JsonObjectPtr object = TolerantObjectOf(&child);
    if (object == nullptr) {
        ThrowInvalidCast();
    }
    return object;
}

JsonArrayPtr JsonNode::TolerantArrayOf(const JsonCell* child) {
    JsonArray* array = child != nullptr ? ContainerOf<JsonArray>(*child, JsonCell::Kind::ArrayInPlace) : nullptr;
    // The aliasing constructor points at the array but shares ownership with the child's node, so
    // the result keeps that node alive and no second owner ever deletes it.
    return array != nullptr ? JsonArrayPtr(child->Share(), array) : nullptr;
}

JsonObjectPtr JsonNode::TolerantObjectOf(const JsonCell* child) {
    JsonObject* object =
        child != nullptr ? ContainerOf<JsonObject>(*child, JsonCell::Kind::ObjectInPlace) : nullptr;
    return object != nullptr ? JsonObjectPtr(child->Share(), object) : nullptr;
}

// Declared noreturn, which is why the hooks above that return a value can end with this call.
void JsonNode::ThrowInvalidCast() {
    throw platform::InvalidCastError();
}

void JsonNode::ThrowNullReference() {
    throw platform::NullReferenceError();
}

}  // namespace Ostra::Json

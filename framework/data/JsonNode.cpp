#include "framework/data/JsonNode.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonStringFormatter.hpp"
#include "platform/io/errors.hpp"

#include <unordered_set>
#include <vector>

namespace Ostra::Json {

JsonNodePtr JsonNode::ParseJsonString(std::string_view s) {
    return JsonStringFormatter().Deserialize(s);
}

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
    const JsonNodePtr* child = FindElement(index);
    return child != nullptr ? *child : nullptr;
}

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
    const JsonNodePtr* child = FindMember(key);
    return child != nullptr ? *child : nullptr;
}

bool JsonNode::TryGetNode(std::string_view key, JsonNodePtr& value) const {
    const JsonNodePtr* child = FindMember(key);
    value = child != nullptr ? *child : nullptr;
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

const JsonNodePtr& JsonNode::RequireElement(int) const {
    ThrowInvalidCast();
}

const JsonNodePtr* JsonNode::FindElement(int) const {
    return nullptr;
}

void JsonNode::SetElement(int, JsonNodePtr) {
    ThrowInvalidCast();
}

void JsonNode::AppendElement(JsonNodePtr) {
    ThrowInvalidCast();
}

void JsonNode::RemoveElement(int) {
    ThrowInvalidCast();
}

bool JsonNode::RemoveChild(const JsonNode*) {
    ThrowInvalidCast();
}

const JsonNodePtr& JsonNode::RequireMember(std::string_view) const {
    ThrowInvalidCast();
}

const JsonNodePtr* JsonNode::FindMember(std::string_view) const {
    return nullptr;
}

void JsonNode::SetMember(std::string_view, JsonNodePtr) {
    ThrowInvalidCast();
}

void JsonNode::AddMember(std::string_view, JsonNodePtr) {
    ThrowInvalidCast();
}

bool JsonNode::RemoveMember(std::string_view) {
    ThrowInvalidCast();
}

void JsonNode::RefuseCycle(const JsonNode& container, const JsonNode* child) {
    if (child == nullptr || (child->AsArray() == nullptr && child->AsObject() == nullptr)) {
        return;
    }
    // Iterative walk: the subtree being added may itself be deep.
    std::vector<const JsonNode*> pending{child};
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
        if (const JsonArray* array = node->AsArray()) {
            for (const JsonNodePtr& element : *array) {
                if (element) {
                    pending.push_back(element.get());
                }
            }
        } else if (const JsonObject* object = node->AsObject()) {
            for (const auto& member : *object) {
                if (member.value) {
                    pending.push_back(member.value.get());
                }
            }
        }
    }
}

JsonArrayPtr JsonNode::ArrayOf(const JsonNodePtr& child) {
    if (!child) {
        ThrowNullReference();
    }
    return JsonArrayPtr(child, &child->ToArray());
}

JsonObjectPtr JsonNode::ObjectOf(const JsonNodePtr& child) {
    if (!child) {
        ThrowNullReference();
    }
    return JsonObjectPtr(child, &child->ToObject());
}

JsonArrayPtr JsonNode::TolerantArrayOf(const JsonNodePtr& child) {
    JsonArray* array = child ? child->AsArray() : nullptr;
    return array != nullptr ? JsonArrayPtr(child, array) : nullptr;
}

JsonObjectPtr JsonNode::TolerantObjectOf(const JsonNodePtr& child) {
    JsonObject* object = child ? child->AsObject() : nullptr;
    return object != nullptr ? JsonObjectPtr(child, object) : nullptr;
}

void JsonNode::ThrowInvalidCast() {
    throw platform::InvalidCastError();
}

void JsonNode::ThrowNullReference() {
    throw platform::NullReferenceError();
}

}  // namespace Ostra::Json

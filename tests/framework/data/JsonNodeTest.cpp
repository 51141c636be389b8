/*
 * Checks the interface that objects, arrays and scalars share through JsonNode, above all what
 * happens when a member is called on a kind that does not support it. Demanding members raise
 * InvalidCastError, while tolerant ones answer null, zero or the given default. The templates at
 * the top state these rules once per family (by key, by index, own value), and ForEachScalarType
 * runs a family over the scalar types. Later tests cover the named and templated spellings, the
 * parse entry points and the sharing of nodes.
 */
#include "framework/data/JsonNode.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

namespace Ostra::Json {
namespace {

using platform::InvalidCastError;

// A default that no zero value equals, per scalar type.
template <typename T>
T SampleDefault() {
    // The value must differ from T{}, otherwise the checks could not tell an answer of zero from
    // an answer of the default.
    if constexpr (std::is_same_v<T, bool>) {
        return true;
    } else if constexpr (std::is_same_v<T, JsonText>) {
        return JsonText("fallback");
    } else {
        return static_cast<T>(7);
    }
}

// The members that a node kind does not support, for one scalar type: the demanding ones
// raise InvalidCastError, the tolerant ones answer Z or the default, TryGet answers false.
template <typename T>
void ExpectUnsupportedKeyedFamily(JsonNode& node) {
    const T def = SampleDefault<T>();
    EXPECT_THROW(node.Get<T>("k"), InvalidCastError);
    EXPECT_EQ(node.Opt<T>("k"), T{});
    EXPECT_EQ(node.Opt<T>("k", def), def);
    // Starts as the non-zero sample, so finding T{} afterwards proves that a failed TryGet resets
    // its argument and does not leave the old value in place.
    T out = def;
    EXPECT_FALSE(node.TryGet<T>("k", out));
    EXPECT_EQ(out, T{});
    EXPECT_THROW(node.Set("k", def), InvalidCastError);
    EXPECT_THROW(node.Add("k", def), InvalidCastError);
}

// The same rules for positions. Position 0 is refused because of the node's kind, not because it
// is out of range, hence InvalidCastError; Add takes no position since it appends.
template <typename T>
void ExpectUnsupportedIndexedFamily(JsonNode& node) {
    const T def = SampleDefault<T>();
    EXPECT_THROW(node.Get<T>(0), InvalidCastError);
    EXPECT_EQ(node.Opt<T>(0), T{});
    EXPECT_EQ(node.Opt<T>(0, def), def);
    T out = def;
    EXPECT_FALSE(node.TryGet<T>(0, out));
    EXPECT_EQ(out, T{});
    EXPECT_THROW(node.Set(0, def), InvalidCastError);
    EXPECT_THROW(node.Add(def), InvalidCastError);
}

// Covers a node's own scalar value. To without an argument demands one, To with a default and As
// tolerate its absence, and the one-argument Set would replace it.
template <typename T>
void ExpectUnsupportedValueFamily(JsonNode& node) {
    const T def = SampleDefault<T>();
    EXPECT_THROW(node.To<T>(), InvalidCastError);
    EXPECT_EQ(node.To<T>(def), def);
    EXPECT_EQ(node.As<T>(), T{});
    EXPECT_THROW(node.Set(def), InvalidCastError);
}

using ScalarTypes =
    std::tuple<bool, std::int32_t, std::int64_t, std::uint32_t, std::uint64_t, float, double, JsonText>;

// Check is a class template because a function template cannot be passed as a template argument;
// the three small structs below wrap the functions for that reason.
template <template <typename> class Check>
void ForEachScalarType(JsonNode& node) {
    // The tuple's values are unused, they just carry the types: each zero is taken by value, so
    // decltype gives the plain scalar type, and the fold runs the checks in tuple order.
    std::apply([&](auto... zero) { (Check<decltype(zero)>::Run(node), ...); }, ScalarTypes{});
}

template <typename T>
struct KeyedFamily {
    static void Run(JsonNode& node) { ExpectUnsupportedKeyedFamily<T>(node); }
};
template <typename T>
struct IndexedFamily {
    static void Run(JsonNode& node) { ExpectUnsupportedIndexedFamily<T>(node); }
};
template <typename T>
struct ValueFamily {
    static void Run(JsonNode& node) { ExpectUnsupportedValueFamily<T>(node); }
};

TEST(JsonNodeTest, EveryTypedFamilyFollowsTheBaseRulesWhereTheKindDoesNotSupportIt) {
    JsonObject object;
    JsonArray array;
    JsonValue value(5);

    // Each kind gets the two families it lacks. An object keeps its keyed members, an array its
    // indexed ones and a scalar its own value, so those pairs are left out here.
    ForEachScalarType<IndexedFamily>(object);
    ForEachScalarType<ValueFamily>(object);
    ForEachScalarType<KeyedFamily>(array);
    ForEachScalarType<ValueFamily>(array);
    ForEachScalarType<KeyedFamily>(value);
    ForEachScalarType<IndexedFamily>(value);
    // The refused writes above must not have left anything behind in the containers or altered the
    // scalar.
    EXPECT_EQ(object.Count(), 0);
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(value.ToInt32(), 5);
}

TEST(JsonNodeTest, ContainerMembersOnTheWrongKindRaiseOrAnswerNull) {
    JsonObject object;
    JsonArray array;
    JsonValue value(true);
    auto other = std::make_shared<JsonObject>();
    // The out pointers start non-null so that the null checks, first made on the array, show that
    // a failed TryGet clears them.
    JsonNodePtr out = other;
    JsonArrayPtr outArray = std::make_shared<JsonArray>();
    JsonObjectPtr outObject = other;

    // Keyed members on an array and a scalar.
    for (JsonNode* node : {static_cast<JsonNode*>(&array), static_cast<JsonNode*>(&value)}) {
        EXPECT_THROW(node->Item("k"), InvalidCastError);
        EXPECT_THROW(node->SetItem("k", other), InvalidCastError);
        EXPECT_THROW(node->Add("k", other), InvalidCastError);
        EXPECT_THROW(node->Set("k", other), InvalidCastError);
        EXPECT_THROW(node->Remove("k"), InvalidCastError);
        EXPECT_THROW(node->GetNode("k"), InvalidCastError);
        EXPECT_THROW(node->GetArray("k"), InvalidCastError);
        EXPECT_THROW(node->GetObject("k"), InvalidCastError);
        EXPECT_EQ(node->OptNode("k"), nullptr);
        EXPECT_EQ(node->OptArray("k"), nullptr);
        EXPECT_EQ(node->OptObject("k"), nullptr);
        EXPECT_FALSE(node->TryGetNode("k", out));
        EXPECT_EQ(out, nullptr);
        EXPECT_FALSE(node->TryGetArray("k", outArray));
        EXPECT_EQ(outArray, nullptr);
        EXPECT_FALSE(node->TryGetObject("k", outObject));
        EXPECT_EQ(outObject, nullptr);
        // To and As differ for containers as they do for scalars: To raises on the wrong kind, As
        // answers null.
        EXPECT_THROW(node->ToObject(), InvalidCastError);
        EXPECT_EQ(node->AsObject(), nullptr);
    }
    // Indexed members on an object and a scalar.
    for (JsonNode* node : {static_cast<JsonNode*>(&object), static_cast<JsonNode*>(&value)}) {
        EXPECT_THROW(node->Item(0), InvalidCastError);
        EXPECT_THROW(node->Add(other), InvalidCastError);
        EXPECT_THROW(node->Set(0, other), InvalidCastError);
        EXPECT_THROW(node->Remove(0), InvalidCastError);
        EXPECT_THROW(node->GetNode(0), InvalidCastError);
        EXPECT_THROW(node->GetArray(0), InvalidCastError);
        EXPECT_EQ(node->OptNode(0), nullptr);
        EXPECT_EQ(node->OptObject(0), nullptr);
        EXPECT_FALSE(node->TryGetNode(0, out));
        EXPECT_THROW(node->ToArray(), InvalidCastError);
        EXPECT_EQ(node->AsArray(), nullptr);
    }
    // A scalar has no children at all.
    EXPECT_THROW(value.Count(), InvalidCastError);
    // Counting, clearing, merging and removing a child are refused too, not treated as operations
    // on an empty container.
    EXPECT_THROW(value.Clear(), InvalidCastError);
    EXPECT_THROW(value.AddRange(other), InvalidCastError);
    EXPECT_THROW(value.Remove(other), InvalidCastError);
    // AsValue hands back the node itself, not a copy of it.
    EXPECT_EQ(value.AsValue(), &value);
    EXPECT_EQ(object.AsValue(), nullptr);
}

TEST(JsonNodeTest, ContainersHaveNoScalarValue) {
    JsonObject object;
    // A container is not turned into text by ToString; ToJsonString is the member that writes one.
    EXPECT_THROW(object.ToString(), InvalidCastError);
    EXPECT_FALSE(object.AsBoolean());
    EXPECT_EQ(object.AsString(), std::nullopt);
    EXPECT_THROW(object.SetAsInt32(3), InvalidCastError);
    EXPECT_THROW(JsonArray().ToString(), InvalidCastError);
}

TEST(JsonNodeTest, NamedMembersAndTemplatesAreTheSameMembers) {
    JsonObject object;
    object.SetInt32("a", 4);
    // The argument's C++ type picks the stored type: a plain int literal becomes Int32, just as
    // with SetInt32.
    object.Set("b", 4);
    object.AddString("s", "text");
    object.Add("t", std::string("text"));
    EXPECT_EQ(object.GetNode("a")->AsValue()->ValueTypeCode(), JsonTypeCode::Int32);
    EXPECT_EQ(object.GetNode("b")->AsValue()->ValueTypeCode(), JsonTypeCode::Int32);
    EXPECT_EQ(object.GetString("s"), object.Get<JsonText>("t"));
    // A stored Int32 can be read as a wider type when its value fits; the read converts and does
    // not require the same type code.
    EXPECT_EQ(object.OptInt64("a"), 4);
    std::uint64_t wide = 0;
    EXPECT_TRUE(object.TryGetUInt64("b", wide));
    EXPECT_EQ(wide, 4u);

    JsonArray array;
    array.AddDouble(1.5);
    array.Add(2.5f);
    // The type is spelled out because a bare 9 would be an int and select Int32.
    array.Add(std::uint64_t{9});
    EXPECT_EQ(array.GetNode(1)->AsValue()->ValueTypeCode(), JsonTypeCode::Single);
    EXPECT_EQ(array.GetNode(2)->AsValue()->ValueTypeCode(), JsonTypeCode::UInt64);
    EXPECT_EQ(array.GetDouble(0), 1.5);
    // Setting by position replaces the element, including its type: the Double 1.5 becomes a
    // Boolean.
    array.SetBoolean(0, true);
    EXPECT_EQ(array.GetNode(0)->NodeType(), JsonNodeType::Boolean);
}

TEST(JsonNodeTest, ParseEntryPoints) {
    // Empty text is a valid input that stands for a null tree. TryParse therefore answers true
    // with a null result, so callers must check the pointer as well as the answer.
    EXPECT_EQ(JsonNode::ParseJsonString(""), nullptr);
    JsonNodePtr json = std::make_shared<JsonArray>();
    EXPECT_TRUE(JsonNode::TryParseJsonString("", json));
    EXPECT_EQ(json, nullptr);
    // Filled again, so the next null check shows that a failed parse clears the result.
    json = std::make_shared<JsonArray>();
    EXPECT_FALSE(JsonNode::TryParseJsonString("[1 2]", json));
    EXPECT_EQ(json, nullptr);
    EXPECT_THROW(JsonNode::ParseJsonString("{a 1}"), platform::FormatError);

    // An assertion, because the lines below dereference the result.
    ASSERT_TRUE(JsonNode::TryParseJsonString("{\"rId\": 12, \"ok\": true}", json));
    EXPECT_EQ(json->OptInt32("rId", -1), 12);
    EXPECT_EQ(json->OptInt32("requestId", -1), -1);
    // Minified output drops the spaces of the input and keeps the members in the order they were
    // read.
    EXPECT_EQ(json->ToJsonString(true), "{\"rId\":12,\"ok\":true}");
}

TEST(JsonNodeTest, NodesAreSharedNotCopied) {
    auto shared = std::make_shared<JsonObject>();
    JsonObject first;
    JsonArray second;
    first.Set("x", shared);
    second.Add(shared);
    // Both containers hold the same pointer, so a change made through one parent is seen through
    // the other. Code that needs an independent copy has to make one.
    first.GetObject("x")->SetInt32("n", 1);
    EXPECT_EQ(second.GetObject(0)->GetInt32("n"), 1);
    EXPECT_EQ(second.GetObject(0), shared);
}

}  // namespace
}  // namespace Ostra::Json

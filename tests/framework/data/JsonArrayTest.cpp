/*
 * Pins down how a JSON array treats bad indexes, null elements, shared nodes, changes during
 * enumeration and cycles. Get and Set calls raise an error on a bad index, Opt calls answer a
 * default, and Try calls return false and reset their output. Elements are shared pointers, so one
 * node can sit in several places, and tests compare nodes by pointer.
 */
#include "framework/data/JsonArray.hpp"

#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Ostra::Json {
namespace {

using platform::ArgumentOutOfRangeError;

TEST(JsonArrayTest, IndexesOutsideTheElementsRaiseOrAnswerDefaults) {
    JsonArray array;
    array.AddInt32(1);
    array.AddInt32(2);
    // With two elements, -1 and 2 are the nearest indexes outside on each side. Setting at index
    // 2, which equals the count, is an error too and does not append.
    for (int index : {-1, 2}) {
        EXPECT_EQ(array.OptInt32(index, 4), 4) << index;
        EXPECT_EQ(array.OptNode(index), nullptr);
        EXPECT_THROW(array.GetInt32(index), ArgumentOutOfRangeError);
        EXPECT_THROW(array.GetNode(index), ArgumentOutOfRangeError);
        EXPECT_THROW(array.GetObject(index), ArgumentOutOfRangeError);
        EXPECT_THROW(array.Remove(index), ArgumentOutOfRangeError);
        EXPECT_THROW(array.SetInt32(index, 0), ArgumentOutOfRangeError);
        EXPECT_THROW(array.SetItem(index, nullptr), ArgumentOutOfRangeError);
        std::int32_t out = 3;
        EXPECT_FALSE(array.TryGetInt32(index, out));
        EXPECT_EQ(out, 0);
    }
    EXPECT_EQ(array.Count(), 2);
}

TEST(JsonArrayTest, NullElements) {
    JsonArray array;
    // A null pointer is stored as an element and counted. Reading it is therefore not an index
    // error: GetNode returns null, GetInt32 raises NullReferenceError, and the Try calls fail
    // although the index is valid.
    array.Add(nullptr);
    EXPECT_EQ(array.Count(), 1);
    EXPECT_EQ(array.GetNode(0), nullptr);
    JsonNodePtr node = std::make_shared<JsonArray>();
    EXPECT_FALSE(array.TryGetNode(0, node));
    EXPECT_EQ(node, nullptr);
    JsonArrayPtr inner = std::make_shared<JsonArray>();
    EXPECT_FALSE(array.TryGetArray(0, inner));
    EXPECT_EQ(inner, nullptr);
    EXPECT_THROW(array.GetInt32(0), platform::NullReferenceError);
    std::int32_t out = 1;
    EXPECT_FALSE(array.TryGetInt32(0, out));
    EXPECT_EQ(out, 0);
    EXPECT_EQ(array.OptInt32(0, 4), 4);

    // A String scalar without text is a node, not a null element.
    array.AddString(std::nullopt);
    ASSERT_NE(array.GetNode(1), nullptr);
    EXPECT_EQ(array.GetNode(1)->NodeType(), JsonNodeType::String);
    EXPECT_EQ(array.GetString(1), std::nullopt);
}

TEST(JsonArrayTest, RemoveShiftsAndFindsTheFirstIdenticalNode) {
    JsonArray array;
    auto shared = std::make_shared<JsonValue>(1);
    array.Add(shared);
    array.AddInt32(2);
    array.Add(shared);
    // An int argument removes by position. The second reference to the shared node moves from
    // index 2 to 1.
    array.Remove(1);
    ASSERT_EQ(array.Count(), 2);
    EXPECT_EQ(array.GetNode(1), shared);

    array.AddInt32(3);
    // A node argument removes only its first occurrence, so [shared, shared, 3] becomes [shared,
    // 3].
    EXPECT_TRUE(array.Remove(shared));
    EXPECT_EQ(array.Count(), 2);
    EXPECT_EQ(array.GetNode(0), shared);
    EXPECT_EQ(array.GetInt32(1), 3);
    // Null is searched for like any other node, and this array holds none.
    EXPECT_FALSE(array.Remove(nullptr));
}

TEST(JsonArrayTest, AppendingToItselfDoublesTheSameNodes) {
    auto array = std::make_shared<JsonArray>();
    array->AddInt32(1);
    array->AddInt32(2);
    // Only the elements present at the start are appended: [1, 2] becomes [1, 2, 1, 2] and the
    // loop ends. The new entries point to the same nodes, so changing one would show in both
    // places.
    array->AddRange(array);
    ASSERT_EQ(array->Count(), 4);
    EXPECT_EQ(array->GetNode(2), array->GetNode(0));
    EXPECT_EQ(array->GetNode(3), array->GetNode(1));
    EXPECT_THROW(array->AddRange(nullptr), platform::NullReferenceError);
    EXPECT_THROW(array->AddRange(std::make_shared<JsonObject>()), platform::InvalidCastError);
}

TEST(JsonArrayTest, ChangingDuringEnumerationFailsAtTheNextStep) {
    JsonArray array;
    array.AddInt32(1);
    array.AddInt32(2);
    EXPECT_THROW(
        {
            for (const JsonNodePtr& element : array) {
                // Putting an element back in its own place still counts as a change. The loop body
                // itself succeeds, and the error comes when the iterator moves on.
                array.Set(0, element);
            }
        },
        platform::InvalidOperationError);
    std::vector<int> seen;
    // The array stays usable after the failed loop, with its contents intact.
    for (const JsonNodePtr& element : array) {
        seen.push_back(element->ToInt32());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(JsonArrayTest, RefusesToHoldItselfOrAnAncestor) {
    auto outer = std::make_shared<JsonArray>();
    auto inner = std::make_shared<JsonArray>();
    outer->Add(inner);
    // A cycle of shared pointers would never be freed, and a walk through the tree would never
    // end.
    EXPECT_THROW(outer->Add(outer), platform::ArgumentError);
    EXPECT_THROW(inner->Add(outer), platform::ArgumentError);
    // Gives Set a valid index, so that the refusal below is about the ancestor and not about the
    // range.
    inner->AddInt32(0);
    EXPECT_THROW(inner->Set(0, outer), platform::ArgumentError);
    // Outer's only element is inner, so appending its contents would put inner into itself. The
    // counts below show that refused calls change nothing.
    EXPECT_THROW(inner->AddRange(outer), platform::ArgumentError);
    EXPECT_EQ(inner->Count(), 1);
    EXPECT_EQ(outer->Count(), 1);
}

}  // namespace
}  // namespace Ostra::Json

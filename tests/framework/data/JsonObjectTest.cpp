/*
 * Checks JsonObject as an ordered dictionary: where new keys go after removals, how look-ups
 * behave as it grows, and which error each kind of bad read raises. Order matters because
 * enumeration exposes it, and most order checks go through Keys. Further tests cover paths that
 * create their parents, removal by node, merging, and the two guards that protect a tree:
 * enumeration fails once the object has changed, and a node may not be placed under itself or a
 * descendant.
 */
#include "framework/data/JsonObject.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Ostra::Json {
namespace {

// Copies the keys in enumeration order, so a list taken earlier can be compared with the object
// after more changes.
std::vector<std::string> Keys(const JsonObject& object) {
    std::vector<std::string> keys;
    for (const JsonObject::Member member : object) {
        keys.emplace_back(member.key);
    }
    return keys;
}

using Order = std::vector<std::string>;

TEST(JsonObjectTest, NewKeysReuseTheLastVacatedPlaceFirst) {
    JsonObject object;
    for (const char* key : {"a", "b", "d"}) {
        object.AddInt32(key, 0);
    }
    // Removing b leaves a gap in the middle, and the next new key fills it rather than going to
    // the end.
    object.Remove("b");
    object.AddInt32("e", 0);
    EXPECT_EQ(Keys(object), (Order{"a", "e", "d"}));

    // Gaps are reused last vacated first. The place of d was freed after that of a, so x goes
    // third and y goes first, giving y, e, x.
    object.Remove("a");
    object.Remove("d");
    object.AddInt32("x", 0);
    object.AddInt32("y", 0);
    EXPECT_EQ(Keys(object), (Order{"y", "e", "x"}));

    // Clearing also forgets the gaps, so new keys line up from the start again.
    object.Clear();
    object.AddInt32("p", 0);
    object.AddInt32("q", 0);
    EXPECT_EQ(Keys(object), (Order{"p", "q"}));
}

TEST(JsonObjectTest, LargeObjectsKeepTheSameOrderAndLookups) {
    // Past the linear-search size the object indexes its keys; order and lookups must not
    // change across removals, reuse and growth.
    JsonObject object;
    for (int i = 0; i < 100; ++i) {
        object.AddInt32("k" + std::to_string(i), i);
    }
    // Removes k0, k3 and so on up to k99, which is 34 keys; 66 remain, and the new one makes 67.
    for (int i = 0; i < 100; i += 3) {
        ASSERT_TRUE(object.Remove("k" + std::to_string(i)));
    }
    object.AddInt32("new", -1);  // takes the place of k99, the last vacated
    EXPECT_EQ(object.Count(), 100 - 34 + 1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(object.ContainsKey("k" + std::to_string(i)), i % 3 != 0) << i;
    }
    EXPECT_EQ(object.GetInt32("k98"), 98);
    const Order keys = Keys(object);
    ASSERT_EQ(keys.size(), 67u);
    // The place of k0 is still vacant and enumeration skips it, so k1 comes first.
    EXPECT_EQ(keys[0], "k1");
    EXPECT_EQ(keys.back(), "new");
    // Each round fills the place vacated last and frees it again, so a thousand rounds must
    // neither disturb the order nor leave a stale entry for the key.
    for (int round = 0; round < 1000; ++round) {
        object.AddInt32("churn", round);
        ASSERT_EQ(object.GetInt32("churn"), round);
        ASSERT_TRUE(object.Remove("churn"));
    }
    EXPECT_EQ(Keys(object), keys);
}

// A large object read from text indexes its keys at its first look-up. Typed reads may
// share a tree between threads, so several first look-ups at once must each find every key
// (the thread-sanitizer build checks that they do not race).
TEST(JsonObjectTest, FirstLookUpsOfAReadObjectFromSeveralThreadsAtOnce) {
    // Gives k0 to k199 their own number and i0 to i49 the negative of theirs, so a look-up that
    // lands on the wrong member shows in the value.
    std::string text = "{";
    for (int i = 0; i < 200; ++i) {
        text += (i > 0 ? ",\"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
    }
    text += ", \"inner\": {";
    for (int i = 0; i < 50; ++i) {
        text += (i > 0 ? ",\"i" : "\"i") + std::to_string(i) + "\": " + std::to_string(-i);
    }
    text += "}}";
    // Parses afresh each round, since an object that has already been searched no longer has a
    // first look-up to test.
    for (int round = 0; round < 20; ++round) {
        const JsonNodePtr document = JsonNode::ParseJsonString(text);
        const JsonObjectPtr inner = document->GetObject("inner");
        constexpr int kThreads = 4;
        // A starting gate: each thread counts itself in and spins until the count is zero, so the
        // look-ups begin nearly together, not one thread after another.
        std::atomic<int> waiting{kThreads};
        std::vector<int> mismatches(kThreads, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                waiting.fetch_sub(1);
                while (waiting.load() > 0) {
                }
                for (int i = 0; i < 200; ++i) {
                    // Threads start 50 keys apart in the outer object, while key % 50 is the same
                    // for each of them at a given step. With i = 3 and t = 2 the key is 103, and
                    // the inner look-up is i3, expecting -3.
                    const int key = (i + t * 50) % 200;
                    // The default -1 is not a stored value, so a missed key counts as a mismatch;
                    // the inner look-up uses 1 for the same reason. Each thread adds to its own
                    // element, which is why no lock is needed.
                    mismatches[t] += document->OptInt32("k" + std::to_string(key), -1) != key;
                    mismatches[t] += inner->OptInt32("i" + std::to_string(key % 50), 1) != -(key % 50);
                }
                mismatches[t] += document->OptNode("absent") != nullptr;
            });
        }
        // The counts are read after the threads have been joined, when nothing writes to them any
        // more.
        for (std::thread& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0)) << round;
    }
}

TEST(JsonObjectTest, SetKeepsThePlaceAndAddRefusesAPresentKey) {
    JsonObject object;
    object.AddInt32("a", 1);
    object.AddInt32("b", 2);
    // Set on a present key swaps the value, even for one of another type, and leaves the key where
    // it is.
    object.SetString("a", "one");
    EXPECT_EQ(Keys(object), (Order{"a", "b"}));
    EXPECT_EQ(object.GetString("a"), "one");
    try {
        object.AddInt32("b", 3);
        FAIL() << "duplicate key accepted";
    } catch (const platform::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "An element with the same key already exists in the dictionary.");
    }
    // The refused Add must not have overwritten the old value.
    EXPECT_EQ(object.GetInt32("b"), 2);
    // The empty string is an ordinary key.
    object.SetItem("", std::make_shared<JsonValue>(true));
    EXPECT_TRUE(object.Item("")->ToBoolean());
}

// The same members made in code and read from text, where the containers are held in
// place until asked for: each read answers alike.
TEST(JsonObjectTest, ReadingMissingNullAndMismatchedMembers) {
    auto made = std::make_shared<JsonObject>();
    // Stores a member whose value is null, which is different from having no such member; the
    // checks below depend on that.
    made->Set("null", nullptr);
    made->Set("obj", std::make_shared<JsonObject>());
    made->Set("list", std::make_shared<JsonArray>());
    made->SetString("text", "1.5");
    const JsonObjectPtr read = std::dynamic_pointer_cast<JsonObject>(
        JsonNode::ParseJsonString(R"({"null": null, "obj": {"k": 1}, "list": [2], "text": "1.5"})"));
    ASSERT_NE(read, nullptr);

    for (const JsonObjectPtr& object : {made, read}) {
        SCOPED_TRACE(object == made ? "made" : "read");
        // Opt does not tell these cases apart: a missing key, a null and a container all give the
        // default.
        for (const char* key : {"missing", "null", "obj", "list"}) {
            EXPECT_EQ(object->OptInt32(key, 5), 5) << key;
        }
        // The demanding reads do tell them apart: a missing key, a null member, a container and
        // text that does not parse each raise their own error.
        EXPECT_THROW(object->GetInt32("missing"), platform::KeyNotFoundError);
        EXPECT_THROW(object->Item("missing"), platform::KeyNotFoundError);
        EXPECT_THROW(object->GetInt32("null"), platform::NullReferenceError);
        EXPECT_THROW(object->GetInt32("obj"), platform::InvalidCastError);
        EXPECT_THROW(object->GetString("list"), platform::InvalidCastError);
        // Text is converted on reading, so the outcome depends on the requested type: "1.5" is no
        // Int32 but is a valid Single.
        EXPECT_THROW(object->GetInt32("text"), platform::FormatError);
        EXPECT_EQ(object->OptInt32("text", 9), 9);
        EXPECT_EQ(object->GetSingle("text"), 1.5f);

        std::int32_t number = 3;
        EXPECT_FALSE(object->TryGetInt32("obj", number));
        EXPECT_EQ(number, 0);
        EXPECT_FALSE(object->TryGetInt32("text", number));

        JsonNodePtr node = std::make_shared<JsonArray>();
        // A null member counts as found when any node will do, but not when an array is asked for.
        EXPECT_TRUE(object->TryGetNode("null", node));
        EXPECT_EQ(node, nullptr);
        EXPECT_TRUE(object->ContainsKey("null"));
        JsonArrayPtr array = std::make_shared<JsonArray>();
        EXPECT_FALSE(object->TryGetArray("null", array));
        EXPECT_EQ(array, nullptr);
        EXPECT_THROW(object->GetArray("null"), platform::NullReferenceError);
        EXPECT_THROW(object->GetArray("obj"), platform::InvalidCastError);
        EXPECT_THROW(object->GetObject("list"), platform::InvalidCastError);
        EXPECT_EQ(object->OptArray("obj"), nullptr);
        EXPECT_EQ(object->OptObject("list"), nullptr);
        JsonObjectPtr inner;
        EXPECT_TRUE(object->TryGetObject("obj", inner));
        // Asking twice must give the same node, also in the tree read from text, where the
        // container is first handed out on request.
        EXPECT_EQ(inner, object->GetNode("obj"));
        EXPECT_EQ(object->GetArray("list"), object->OptArray("list"));
        // The list made in code is empty, while the one in the text holds a single element.
        EXPECT_EQ(object->GetArray("list")->Count(), object == made ? 0 : 1);
    }
}

TEST(JsonObjectTest, PathsCreateAndReplaceParents) {
    JsonObject object;
    // Both the dot and the slash separate steps, and they can be mixed; the missing parents a and
    // b are created as objects.
    object.SetInt32ToPath("a.b/x", 1);
    EXPECT_EQ(object.GetObject("a")->GetObject("b")->GetInt32("x"), 1);
    EXPECT_EQ(object.GetInt32FromPath("a/b.x"), 1);

    JsonObject replaced;
    replaced.AddInt32("first", 0);
    // This number stands where the path needs a parent, so it is replaced by an object that keeps
    // its place between first and last.
    replaced.AddInt32("a", 3);
    replaced.AddInt32("last", 0);
    replaced.SetInt32ToPath("a.b/x", 1);
    EXPECT_EQ(Keys(replaced), (Order{"first", "a", "last"}));
    EXPECT_EQ(replaced.GetInt32FromPath("a.b.x"), 1);

    // The empty path is the member with the empty key; a key with a separator is out of reach.
    object.SetStringToPath("", "root");
    EXPECT_EQ(object.GetString(""), "root");
    object.SetInt32("dotted.key", 2);
    // The path is split into dotted and key, and there is no member called dotted, so the default
    // comes back although the full key exists.
    EXPECT_EQ(object.OptInt32FromPath("dotted.key", -1), -1);

    auto list = std::make_shared<JsonArray>();
    object.SetArrayToPath("lists.main", list);
    EXPECT_EQ(object.GetArrayFromPath("lists.main"), list);
    // Writing null through a path creates a member holding null; it does not remove one.
    object.SetNodeToPath("lists.none", nullptr);
    EXPECT_TRUE(object.GetObject("lists")->ContainsKey("none"));
}

TEST(JsonObjectTest, PathReadsTellAMissingParentFromAMissingKey) {
    JsonObject object;
    try {
        object.GetInt32FromPath("p.q");
        FAIL() << "missing parent not reported";
    } catch (const std::runtime_error& error) {
        // The message names the whole path, not just the step that failed.
        EXPECT_STREQ(error.what(), "node 'p.q' is not found");
    }
    EXPECT_EQ(object.OptInt32FromPath("p.q", 9), 9);
    EXPECT_EQ(object.OptNodeFromPath("p.q"), nullptr);

    object.Set("p", std::make_shared<JsonObject>());
    // Now the parent exists and only the last key is absent, so the error is that of an ordinary
    // keyed read.
    EXPECT_THROW(object.GetInt32FromPath("p.q"), platform::KeyNotFoundError);
    EXPECT_EQ(object.OptInt32FromPath("p.q", 9), 9);
    object.SetInt32("n", 1);
    // A parent that is a number is reported as a runtime_error, as a missing one is.
    EXPECT_THROW(object.GetNodeFromPath("n.q"), std::runtime_error);
}

TEST(JsonObjectTest, RemoveByNodeTakesTheFirstMemberInOrder) {
    JsonObject object;
    auto shared = std::make_shared<JsonValue>(1);
    object.Set("a", nullptr);
    object.Set("b", shared);
    object.Set("c", shared);
    object.Set("d", nullptr);
    // Takes out b alone although c holds the same node, so one call removes one member.
    EXPECT_TRUE(object.Remove(shared));
    EXPECT_EQ(Keys(object), (Order{"a", "c", "d"}));
    EXPECT_TRUE(object.Remove(nullptr));
    EXPECT_EQ(Keys(object), (Order{"c", "d"}));
    // Nodes are matched by identity: a new value of 1 is not the shared one, even though the
    // numbers are equal.
    EXPECT_FALSE(object.Remove(std::make_shared<JsonValue>(1)));
    EXPECT_FALSE(object.Remove("zz"));
}

TEST(JsonObjectTest, MergeSharesValuesAndKeepsPlaces) {
    auto source = std::make_shared<JsonObject>();
    source->AddInt32("a", 1);
    source->AddInt32("b", 2);
    JsonObject target;
    target.AddInt32("b", 0);
    target.AddInt32("d", 3);
    target.AddRange(source);
    // The key b is present, so it keeps its place and takes the source's value; a is new and goes
    // to the end.
    EXPECT_EQ(Keys(target), (Order{"b", "d", "a"}));
    EXPECT_EQ(target.GetInt32("b"), 2);
    EXPECT_EQ(target.GetNode("a"), source->GetNode("a"));

    EXPECT_THROW(target.AddRange(nullptr), platform::NullReferenceError);
    EXPECT_THROW(target.AddRange(std::make_shared<JsonArray>()), platform::InvalidCastError);

    auto self = std::make_shared<JsonObject>();
    self->AddRange(self);  // empty: nothing happens
    self->AddInt32("x", 1);
    self->AddInt32("y", 2);
    // Merging an object into itself changes it while its own members are being walked, which ends
    // in the same error as the enumeration test below. Its keys stay as they were.
    EXPECT_THROW(self->AddRange(self), platform::InvalidOperationError);
    EXPECT_EQ(Keys(*self), (Order{"x", "y"}));
}

TEST(JsonObjectTest, ChangingDuringEnumerationFailsAtTheNextStep) {
    JsonObject object;
    object.AddInt32("a", 1);
    object.AddInt32("b", 2);
    EXPECT_THROW(
        {
            for (const JsonObject::Member member : object) {
                // Even replacing the value of a present key counts as a change, so a loop that
                // edits the object has to collect its keys first.
                object.SetInt32(member.key, 5);
            }
        },
        platform::InvalidOperationError);
    auto it = object.begin();
    object.Remove("b");
    // The iterator still stands on a, which was not removed, yet reading through it fails because
    // the object has changed since begin.
    EXPECT_THROW(*it, platform::InvalidOperationError);
}

TEST(JsonObjectTest, RefusesToHoldItselfOrAnAncestor) {
    auto root = std::make_shared<JsonObject>();
    auto child = std::make_shared<JsonArray>();
    auto grandChild = std::make_shared<JsonObject>();
    root->Set("child", child);
    child->Add(grandChild);
    EXPECT_THROW(root->Set("self", root), platform::ArgumentError);
    // The check follows the tree downwards: root holds child, which holds grandChild, so adding
    // root here would close a loop.
    EXPECT_THROW(grandChild->Add("up", root), platform::ArgumentError);
    auto wrapper = std::make_shared<JsonObject>();
    // The harmless member comes before the offending one, so the count of 0 below shows that a
    // refused merge adds nothing, not even the members ahead of the failure.
    wrapper->AddInt32("first", 1);
    wrapper->Set("root", root);
    EXPECT_THROW(grandChild->AddRange(wrapper), platform::ArgumentError);
    EXPECT_EQ(grandChild->Count(), 0);
    EXPECT_THROW(grandChild->SetObjectToPath("deep.er", root), platform::ArgumentError);

    // The same node twice is a shared child, not a cycle.
    root->Set("again", grandChild);
    // The node now has two parents, and both lead to the same pointer.
    EXPECT_EQ(root->GetObject("again"), child->GetObject(0));
}

}  // namespace
}  // namespace Ostra::Json

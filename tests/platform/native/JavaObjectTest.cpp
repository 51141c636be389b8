/*
 * Registers a handler on a JavaObject, calls it through both the original and a copy, then reads
 * the calls back from the bridge's log. The bridge is shared state, so it is reset before and
 * after.
 */
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaError.hpp"
#include "platform/native/JavaObject.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(JavaObjectTest, InstanceCallsAreLoggedUnderTheClassAndCopiesShareTheObject) {
    JavaBridge::Reset();
    JavaObject counter("org.example.Counter");
    const JavaObject copy = counter;
    int count = 0;
    counter.Method("add", [&](const std::vector<JavaValue>& arguments) {
        count += arguments.at(0).AsInt();
        return JavaValue(count);
    });
    EXPECT_EQ(copy.Call("add", 2).AsInt(), 2);
    EXPECT_EQ(counter.Call("add", 3).AsInt(), 5);
    // No handler has this name, so the call throws, yet it takes index 2 in the log.
    EXPECT_THROW(copy.Call("reset"), JavaError);

    const std::vector<JavaCall> log = JavaBridge::Instance().CallLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].ToString(), "org.example.Counter.add(2)");
    EXPECT_EQ(log[2].ToString(), "org.example.Counter.reset()") << "failed calls are logged too";
    JavaBridge::Reset();
}

}  // namespace
}  // namespace platform

/*
 * Tests the proxies through which Java calls back into C++ delegates. Invoke stands for the Java
 * side: it checks and converts the arguments at once, then queues the delegate on the bridge's
 * main thread queue, and Drain runs what is queued. The cases therefore follow the order invoke,
 * check that nothing ran, drain, check the result. The bridge is a process-wide singleton, so the
 * fixture resets it on both sides of each case.
 */
#include "framework/core/android/AndroidCallbackProxy.hpp"
#include "framework/core/android/AndroidHandlerProxy.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaError.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Ostra::Android {
namespace {

using platform::JavaValue;

class AndroidProxiesTest : public ::testing::Test {
protected:
    AndroidProxiesTest() { platform::JavaBridge::Reset(); }
    ~AndroidProxiesTest() override { platform::JavaBridge::Reset(); }

    // Runs the queued delegates on the calling thread, which in these tests is the one that plays
    // the main thread.
    static void Drain() { platform::JavaBridge::Instance().MainThread()->Drain(); }
};

// The Java interface name ends in the number of values passed to the delegate, unless an explicit
// name is given. The extra parentheses around some expressions keep the commas of the template
// arguments from splitting the macro arguments.
TEST_F(AndroidProxiesTest, InterfaceNamesFollowTheValueCount) {
    const std::string prefix = "org.ostra.foundation.callbacks.AndroidCallbackProxy";
    EXPECT_EQ(AndroidCallbackProxy<>(nullptr).InterfaceName(), prefix + "0");
    EXPECT_EQ(AndroidCallbackProxy<int>(nullptr).InterfaceName(), prefix + "1");
    EXPECT_EQ((AndroidCallbackProxy<int, std::string>(nullptr).InterfaceName()), prefix + "2");
    EXPECT_EQ((AndroidCallbackProxy<int, int, int, int, int, int, int, int>(nullptr).InterfaceName()), prefix + "8");
    // The attachment's type argument does not count.
    EXPECT_EQ((AndroidHandlerProxy<int>(nullptr, 0).InterfaceName()), prefix + "0");
    EXPECT_EQ((AndroidHandlerProxy<int, std::string, double>(nullptr, 0.0).InterfaceName()), prefix + "2");
    EXPECT_EQ((AndroidHandlerProxy<int, int, int, int, int, int, int, char>(nullptr, 'a').InterfaceName()), prefix + "7");
    EXPECT_EQ(AndroidCallbackProxy<int>("org.example.Done", nullptr).InterfaceName(), "org.example.Done");
}

TEST_F(AndroidProxiesTest, ValuesArriveConvertedInOrderOnTheNextDrain) {
    struct Received {
        bool flag = false;
        std::int32_t number = 0;
        std::int64_t big = 0;
        std::string text;
        // Starts with a value so that an empty optional at the end proves that the Java null was
        // delivered.
        std::optional<std::string> absent = "set";
    };
    Received received;
    auto proxy = std::make_shared<AndroidCallbackProxy<bool, std::int32_t, std::int64_t, std::string, std::optional<std::string>>>(
        [&](bool flag, std::int32_t number, std::int64_t big, std::string text, std::optional<std::string> absent) {
            received = {flag, number, big, std::move(text), std::move(absent)};
        });
    // The third value, 2 to the power of 40, does not fit in 32 bits, so a narrowing conversion on
    // the way would show.
    proxy->Invoke("onComplete", {JavaValue(true), JavaValue(7), JavaValue(std::int64_t{1} << 40), JavaValue("hi"),
                                 JavaValue()});
    EXPECT_EQ(received.number, 0) << "the delegate runs on the main thread's next drain, not inside the Java call";
    Drain();
    EXPECT_TRUE(received.flag);
    EXPECT_EQ(received.number, 7);
    EXPECT_EQ(received.big, std::int64_t{1} << 40);
    EXPECT_EQ(received.text, "hi");
    EXPECT_EQ(received.absent, std::nullopt);

    // Conversion happens inside Invoke, so a string in place of the bool fails in the Java call
    // itself and not later in Drain. A method name other than onComplete fails there too.
    EXPECT_THROW(proxy->Invoke("onComplete", {JavaValue("no"), JavaValue(7), JavaValue(1), JavaValue(""), JavaValue()}),
                 platform::JavaError);
    EXPECT_THROW(proxy->Invoke("onResult", {}), platform::JavaError);
}

TEST_F(AndroidProxiesTest, EmptyDelegatesAndHandlersAcceptTheCall) {
    auto callback = std::make_shared<AndroidCallbackProxy<int>>(nullptr);
    auto handler = std::make_shared<AndroidHandlerProxy<int, std::string>>(nullptr, "kept");
    EXPECT_NO_THROW(callback->Invoke("onComplete", {JavaValue(1)}));
    EXPECT_NO_THROW(handler->Invoke("onComplete", {JavaValue(1)}));
    // With no delegate to run, nothing is queued at all, so no empty task is left for the next
    // drain.
    EXPECT_EQ(platform::JavaBridge::Instance().MainThread()->PendingCount(), 0u);
}

TEST_F(AndroidProxiesTest, HandlerGetsTheVeryProxyWithItsAttachment) {
    using Proxy = AndroidHandlerProxy<std::int32_t, std::string>;
    const Proxy* seen = nullptr;
    std::string attachment;
    std::int32_t value = 0;
    auto proxy = std::make_shared<Proxy>(
        [&](Proxy& self, std::int32_t received) {
            seen = &self;
            attachment = self.Attachment;
            value = received;
        },
        "request 12");
    // Going through a JavaValue mimics the trip to Java and back. Comparing addresses afterwards
    // shows that the handler receives the same object and not a copy.
    const JavaValue handedToJava(proxy);
    handedToJava.AsProxy()->Invoke("onComplete", {JavaValue(5)});
    Drain();
    EXPECT_EQ(seen, proxy.get());
    EXPECT_EQ(attachment, "request 12");
    EXPECT_EQ(value, 5);
}

TEST_F(AndroidProxiesTest, HandlerProxyStaysAliveUntilItsAnswerIsDelivered) {
    using Proxy = AndroidHandlerProxy<std::string>;
    std::string attachment;
    {
        // The proxy's only owner in the test ends with this block, before the drain. The queued
        // call must hold its own reference, or the handler would read the attachment of a
        // destroyed proxy.
        auto proxy = std::make_shared<Proxy>([&](Proxy& self) { attachment = self.Attachment; }, "late");
        proxy->Invoke("onComplete", {});
    }
    Drain();
    EXPECT_EQ(attachment, "late");
}

// Java answers on its own threads; the delegates must still run on the main thread only.
TEST_F(AndroidProxiesTest, AnswersFiredFromOtherThreadsReachDelegatesOnlyOnTheMainThread) {
    // Four threads make 25 calls to each proxy, so 100 deliveries are expected per delegate. The
    // vectors have no lock because delegates touch them only inside Drain, on this thread.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> callbackThreads;
    std::vector<std::thread::id> handlerThreads;
    auto callback = std::make_shared<AndroidCallbackProxy<int>>(
        [&](int) { callbackThreads.push_back(std::this_thread::get_id()); });
    using Handler = AndroidHandlerProxy<int, int>;
    auto handler = std::make_shared<Handler>(
        [&](Handler&, int) { handlerThreads.push_back(std::this_thread::get_id()); }, 0);
    std::vector<std::thread> javaThreads;
    for (int i = 0; i < 4; ++i) {
        javaThreads.emplace_back([callback, handler, i] {
            for (int j = 0; j < 25; ++j) {
                callback->Invoke("onComplete", {JavaValue(i)});
                handler->Invoke("onComplete", {JavaValue(j)});
            }
        });
    }
    for (std::thread& thread : javaThreads) {
        thread.join();
    }
    // All calls have returned by now, yet nothing may have run before the drain.
    EXPECT_TRUE(callbackThreads.empty());
    Drain();
    // Both sizes are asserted first because the loop below indexes the two vectors with one
    // counter.
    ASSERT_EQ(callbackThreads.size(), 100u);
    ASSERT_EQ(handlerThreads.size(), 100u);
    for (std::size_t i = 0; i < callbackThreads.size(); ++i) {
        EXPECT_EQ(callbackThreads[i], mainThread);
        EXPECT_EQ(handlerThreads[i], mainThread);
    }
}

}  // namespace
}  // namespace Ostra::Android

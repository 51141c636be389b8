/*
 * Checks the bridge that lets game code call Java classes by name, and the proxies that Java code
 * calls back. The fixture registers a fake class whose method stores its arguments and returns a
 * chosen answer, so tests can compare what went in, what came out and what the call log recorded.
 * Errors are checked by their exact text. The bridge is shared state, so it is reset before and
 * after each of the fixture's tests.
 */
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaClass.hpp"
#include "platform/native/JavaError.hpp"
#include "platform/native/JavaProxy.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Implements echo twice, to show that the argument count selects the method: one argument comes
// back unchanged, two are joined as text.
class EchoProxy : public JavaProxy {
public:
    EchoProxy() : JavaProxy("org.example.Echo") {
        Implement("echo", 1, [](const std::vector<JavaValue>& arguments) { return arguments[0]; });
        Implement("echo", 2, [](const std::vector<JavaValue>& arguments) {
            return JavaValue(arguments[0].AsString() + arguments[1].AsString());
        });
    }
};

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { JavaBridge::Reset(); }
    // The fake class holds a pointer to this fixture, so it has to be forgotten before the fixture
    // is destroyed.
    void TearDown() override { JavaBridge::Reset(); }

    // A class whose one method keeps its arguments and answers what the test set.
    void RegisterRecorder(JavaValue answer) {
        JavaClassDefinition recorder("org.example.Recorder");
        // The answer is captured by value and outlives this function; the arguments go to the
        // fixture, where each call replaces those of the one before.
        recorder.Method("record", [this, answer](const std::vector<JavaValue>& arguments) {
            received = arguments;
            return answer;
        });
        // Registering the same name again replaces the earlier class, which lets one test change
        // the answer several times.
        JavaBridge::Instance().RegisterClass(std::move(recorder));
    }

    std::vector<JavaValue> received;
};

TEST_F(JavaBridgeTest, StaticCallsPassOrderedValuesAndAreLogged) {
    RegisterRecorder(JavaValue());
    auto proxy = std::make_shared<EchoProxy>();
    const JavaClass recorder("org.example.Recorder");
    // The C++ type of an argument decides its Java type: 7 is passed as an int, while the
    // std::int64_t 9 becomes a long and is logged as 9L.
    const JavaValue result = recorder.CallStatic("record", nullptr, true, 7, std::int64_t{9}, "text",
                                                 JavaValue::Bytes{1, 2, 3}, JavaValue::StringArray{"a", "b"}, proxy);

    EXPECT_TRUE(result.IsNull());
    const std::vector<JavaValue> expected{JavaValue(),
                                          JavaValue(true),
                                          JavaValue(7),
                                          JavaValue(std::int64_t{9}),
                                          JavaValue("text"),
                                          JavaValue(JavaValue::Bytes{1, 2, 3}),
                                          JavaValue(JavaValue::StringArray{"a", "b"}),
                                          JavaValue(proxy)};
    // Values compare by type and content, and the proxy received equals the one that was passed.
    EXPECT_EQ(received, expected);
    const std::vector<JavaCall> log = JavaBridge::Instance().CallLog();
    ASSERT_EQ(log.size(), 1u);
    // Strings are quoted in the log, a byte array shows only its length, and a proxy shows the
    // name of its interface.
    EXPECT_EQ(log[0].ToString(),
              "org.example.Recorder.record(null, true, 7, 9L, \"text\", byte[3], [\"a\", \"b\"], proxy(org.example.Echo))");
}

TEST_F(JavaBridgeTest, ResultsReadAsTheirJavaType) {
    const struct {
        JavaValue answer;
        const char* typeName;
    } cases[] = {{JavaValue(true), "boolean"}, {JavaValue(42), "int"}, {JavaValue("path"), "String"}, {JavaValue(), "null"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeName);
        RegisterRecorder(c.answer);
        const JavaValue result = JavaClass("org.example.Recorder").CallStatic("record");
        EXPECT_EQ(result, c.answer);
        // The type name is compared as well, so an answer cannot pass by merely looking alike.
        EXPECT_STREQ(result.TypeName(), c.typeName);
    }
    RegisterRecorder(JavaValue(42));
    const JavaValue number = JavaClass("org.example.Recorder").CallStatic("record");
    EXPECT_EQ(number.AsInt(), 42);
    EXPECT_THROW(number.AsString(), JavaError);
    // Reading is strict: an int is not widened to a long or turned into text, so the caller must
    // ask for the exact type.
    EXPECT_THROW(number.AsLong(), JavaError);
}

TEST_F(JavaBridgeTest, UnknownClassOrMethodRaisesAClearErrorAndIsStillLogged) {
    try {
        JavaClass("org.example.Missing").CallStatic("anything", 1);
        // Reached only if nothing was thrown; it fails the test and returns from it.
        FAIL() << "no error";
    } catch (const JavaError& error) {
        EXPECT_STREQ(error.what(), "Java class org.example.Missing is not found");
    }
    try {
        // This class was not registered by the test: it is one of the desktop classes that are
        // there after a reset, so the error is about the method and not the class.
        JavaClass("org.ostra.foundation.Log").CallStatic("noSuchMethod");
        FAIL() << "no error";
    } catch (const JavaError& error) {
        EXPECT_STREQ(error.what(), "Java class org.ostra.foundation.Log has no static method noSuchMethod");
    }
    const std::vector<JavaCall> log = JavaBridge::Instance().CallLog();
    // Both calls are in the log although both threw, so a log entry does not mean that a call
    // succeeded.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].ToString(), "org.example.Missing.anything(1)");
    EXPECT_EQ(log[1].ToString(), "org.ostra.foundation.Log.noSuchMethod()");
}

TEST_F(JavaBridgeTest, ResetForgetsFakesAndTheLogButKeepsTheDesktopClasses) {
    RegisterRecorder(JavaValue());
    JavaClass("org.example.Recorder").CallStatic("record");
    JavaBridge::Reset();
    EXPECT_TRUE(JavaBridge::Instance().CallLog().empty());
    // The fake answered just before the reset, so this error can come only from its removal.
    EXPECT_THROW(JavaClass("org.example.Recorder").CallStatic("record"), JavaError);
    EXPECT_NO_THROW(JavaClass("org.ostra.foundation.Log").CallStatic("getLevel"));
}

// Proxies are invoked directly here, so neither the fixture nor the bridge is needed.
TEST(JavaProxyTest, MethodsAreFoundByNameAndArgumentCount) {
    const EchoProxy proxy;
    EXPECT_EQ(proxy.InterfaceName(), "org.example.Echo");
    EXPECT_EQ(proxy.Invoke("echo", {JavaValue(5)}).AsInt(), 5);
    EXPECT_EQ(proxy.Invoke("echo", {JavaValue("a"), JavaValue("b")}).AsString(), "ab");
    try {
        // The name exists but no version takes zero arguments; the error therefore states the
        // count as well as the name.
        proxy.Invoke("echo", {});
        FAIL() << "no error";
    } catch (const JavaError& error) {
        EXPECT_STREQ(error.what(), "Java proxy of org.example.Echo has no method echo taking 0 arguments");
    }
    EXPECT_THROW(proxy.Invoke("other", {JavaValue(1)}), JavaError);
}

}  // namespace
}  // namespace platform

#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class JavaProxy;

// One argument or result of a Java call: null (also the result of a void method), boolean,
// int, long, String, byte[], String[], int[], long[] or a proxy (a native object implementing
// a Java interface). Reading it as another type raises JavaError.
class JavaValue {
public:
    using Bytes = std::vector<std::uint8_t>;
    using StringArray = std::vector<std::string>;
    using IntArray = std::vector<std::int32_t>;
    using LongArray = std::vector<std::int64_t>;
    using Proxy = std::shared_ptr<JavaProxy>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : _value(value) {}
    JavaValue(std::int32_t value) : _value(value) {}
    JavaValue(std::int64_t value) : _value(value) {}
    JavaValue(std::string value) : _value(std::move(value)) {}
    JavaValue(const char* value) : _value(std::string(value)) {}
    JavaValue(Bytes value) : _value(std::move(value)) {}
    JavaValue(StringArray value) : _value(std::move(value)) {}
    JavaValue(IntArray value) : _value(std::move(value)) {}
    JavaValue(LongArray value) : _value(std::move(value)) {}
    template <std::derived_from<JavaProxy> P>
    JavaValue(std::shared_ptr<P> proxy) : _value(Proxy(std::move(proxy))) {}
    // Any other pointer would silently become a boolean.
    template <class T>
    JavaValue(T*) = delete;

    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
    bool AsBool() const { return Read<bool>("boolean"); }
    std::int32_t AsInt() const { return Read<std::int32_t>("int"); }
    std::int64_t AsLong() const { return Read<std::int64_t>("long"); }
    const std::string& AsString() const { return Read<std::string>("String"); }
    const Bytes& AsBytes() const { return Read<Bytes>("byte[]"); }
    const StringArray& AsStringArray() const { return Read<StringArray>("String[]"); }
    const IntArray& AsIntArray() const { return Read<IntArray>("int[]"); }
    const LongArray& AsLongArray() const { return Read<LongArray>("long[]"); }
    const Proxy& AsProxy() const { return Read<Proxy>("proxy"); }

    // The Java type's name: "null", "boolean", "int", "long", "String", "byte[]", "String[]",
    // "proxy", "int[]" or "long[]".
    const char* TypeName() const;
    // The value as the call log shows it: null, true, 42, 42L, "text", byte[3], ["a", "b"],
    // proxy(org.example.Interface), [1, 2], [1L, 2L].
    std::string ToString() const;

    bool operator==(const JavaValue&) const = default;

private:
    template <class T>
    const T& Read(const char* expected) const {
        if (const T* value = std::get_if<T>(&_value)) {
            return *value;
        }
        ThrowMismatch(expected);
    }
    [[noreturn]] void ThrowMismatch(const char* expected) const;

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, Bytes, StringArray, Proxy, IntArray, LongArray> _value;
};

}  // namespace platform

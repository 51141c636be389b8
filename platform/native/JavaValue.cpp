/*
 * Gives the type name and the printed form of the variant behind a Java value, and raises the
 * error for a read as the wrong type. Printing visits the alternative held, quotes strings and
 * marks longs with an L, so an int 3 and a long 3 differ in a log.
 */
#include "platform/native/JavaValue.hpp"

#include "platform/native/JavaError.hpp"
#include "platform/native/JavaProxy.hpp"

namespace platform {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The values 1 and 2 with the suffix L give [1L, 2L]; an empty vector gives [].
template <class T>
std::string Numbers(const std::vector<T>& values, const char* suffix) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(values[i]) + suffix;
    }
    return text + "]";
}

}  // namespace

const char* JavaValue::TypeName() const {
    // The variant's index selects the name, so this order must match the order of the alternatives
    // in _value; a new alternative needs its name at the same position.
    static constexpr const char* names[] = {"null",     "boolean", "int",   "long",  "String",
                                            "byte[]",   "String[]", "proxy", "int[]", "long[]"};
    return names[_value.index()];
}

std::string JavaValue::ToString() const {
    struct Printer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool value) const { return value ? "true" : "false"; }
        std::string operator()(std::int32_t value) const { return std::to_string(value); }
        std::string operator()(std::int64_t value) const { return std::to_string(value) + "L"; }
        std::string operator()(const std::string& value) const { return Quoted(value); }
        // Shows the length, not the contents: three bytes print as byte[3].
        std::string operator()(const Bytes& value) const { return "byte[" + std::to_string(value.size()) + "]"; }
        std::string operator()(const StringArray& value) const {
            std::string text = "[";
            for (std::size_t i = 0; i < value.size(); ++i) {
                text += (i == 0 ? "" : ", ") + Quoted(value[i]);
            }
            return text + "]";
        }
        std::string operator()(const IntArray& value) const { return Numbers(value, ""); }
        std::string operator()(const LongArray& value) const { return Numbers(value, "L"); }
        std::string operator()(const Proxy& value) const {
            // A null proxy prints just like the null value.
            return value ? "proxy(" + value->InterfaceName() + ")" : "null";
        }
    };
    return std::visit(Printer{}, _value);
}

// With an int held and "String" expected, the message is: Java value of type int read as String.
void JavaValue::ThrowMismatch(const char* expected) const {
    throw JavaError(std::string("Java value of type ") + TypeName() + " read as " + expected);
}

}  // namespace platform

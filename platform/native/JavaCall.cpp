/*
 * Formats a logged call as class, method and comma-separated arguments, each printed by its own
 * ToString.
 */
#include "platform/native/JavaCall.hpp"

namespace platform {

std::string JavaCall::ToString() const {
    std::string text = className + "." + method + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        text += (i == 0 ? "" : ", ") + arguments[i].ToString();
    }
    return text + ")";
}

}  // namespace platform

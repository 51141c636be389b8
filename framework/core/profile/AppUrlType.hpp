#pragma once

#include <cstdint>

namespace Ostra {

// Which form of a store link to build: the platform's own (the store application's link
// scheme on Android), a web page, or an app link.
enum class AppUrlType : std::int32_t {
    PlatformDefault = 0,
    Http = 1,
    AppLink = 2,
};

}  // namespace Ostra

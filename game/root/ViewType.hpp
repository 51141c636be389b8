#pragma once

#include <cstdint>

namespace Alpha {

// How a screenshot rectangle is given: in screen pixels from the lower left, or in world
// units of the root camera. Local is named for completeness; no operation supports it.
enum class ViewType : std::int32_t { Screen = 0, World = 1, Local = 2 };

}  // namespace Alpha

#pragma once

#include "platform/engine/Vector2.hpp"

namespace Alpha::Help {

// The size of one reputation cross ("X" of the Gameplay atlas), measured once from a
// temporary sprite and then kept: the report rows and the map's region panel lay their
// crosses out by it. A read before the atlas can be loaded answers zero and is not kept.
platform::Vector2 ReportCrossSize();

// Forgets the kept size, for tests and a new engine run.
void ResetReportCrossSize();

}  // namespace Alpha::Help

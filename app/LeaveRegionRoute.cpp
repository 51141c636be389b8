/*
 * Hands the request to leave on to the gameplay's shared exit.
 */
#include "app/LeaveRegionRoute.hpp"

#include "screens/gameplay/exit_to_map.hpp"

namespace app {

void LeaveRegionRoute::LeaveToMap() { Alpha::Help::ExitToMap(false, -1); }

}  // namespace app

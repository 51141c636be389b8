#pragma once

#include <memory>

// How every IActionTarget implementation routes its four action operations: to the root
// controller's action manager, and not at all while the application quits (then no
// controller is looked up and no manager made). Running with no controller loaded logs an
// error and drops the action; stopping then has nothing to stop.
namespace Alpha {

class Action;
class IActionTarget;

void RouteRunAction(IActionTarget& target, std::shared_ptr<Action> action, std::shared_ptr<const void> owner = {});
void RouteStopAction(IActionTarget& target, const Action& action);
void RouteStopAction(IActionTarget& target, int tag);
void RouteStopAllActions(IActionTarget& target);

}  // namespace Alpha

/*
 * Passes run and stop requests from targets to the action manager of the loaded scene controller.
 * Each call looks the manager up afresh, so no pointer to it outlives a controller.
 */
#include "game/root/actions/action_routing.hpp"

#include "game/root/SceneController.hpp"
#include "platform/io/Log.hpp"

namespace Alpha {

namespace {

ActionManager* RoutedManager() {
    // Tested before Instance() so that quitting never reaches the controller lookup.
    if (SceneController::IsShuttingDown()) {
        return nullptr;
    }
    SceneController* controller = SceneController::Instance();
    return controller != nullptr ? &controller->ActionManager() : nullptr;
}

}  // namespace

void RouteRunAction(IActionTarget& target, std::shared_ptr<Action> action, std::shared_ptr<const void> owner) {
    // RoutedManager answers null both when quitting and when no controller is loaded. Testing for
    // quitting first keeps the error below for the second case, and shutdown stays silent.
    if (SceneController::IsShuttingDown()) {
        return;
    }
    ActionManager* manager = RoutedManager();
    if (manager == nullptr) {
        platform::Log::Error("RunAction: no SceneController is loaded, the action is not run");
        return;
    }
    manager->AddAction(target, std::move(action), std::move(owner));
}

void RouteStopAction(IActionTarget& target, const Action& action) {
    if (ActionManager* manager = RoutedManager()) {
        manager->RemoveAction(target, action);
    }
}

void RouteStopAction(IActionTarget& target, int tag) {
    if (ActionManager* manager = RoutedManager()) {
        manager->RemoveAction(target, tag);
    }
}

void RouteStopAllActions(IActionTarget& target) {
    if (ActionManager* manager = RoutedManager()) {
        manager->RemoveTarget(target);
    }
}

}  // namespace Alpha

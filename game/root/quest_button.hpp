#pragma once

namespace Alpha::Help {

// Shows the quest panel's button when `visible` and the main tutorial is over, hides it
// otherwise, through the installed quest panel (AppDelegate::Neighbours); nothing without one.
void QuestControlButtonVisible(bool visible);

}  // namespace Alpha::Help

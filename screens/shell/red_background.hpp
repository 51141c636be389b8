#pragma once

namespace Alpha {
class PopupDialog;
}  // namespace Alpha

namespace Alpha::Help {

// The red back of the revolution and war dialogs: the back takes the sliced "RedBack" of the
// dialogs atlas and shrinks by 32 in width and 40 in height.
void ApplyRedBackground(PopupDialog& msg);

}  // namespace Alpha::Help

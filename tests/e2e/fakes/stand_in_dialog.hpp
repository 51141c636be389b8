#pragma once

#include "core/DialogResult.hpp"

#include <string>

namespace Alpha {
class PopupDialog;
}  // namespace Alpha

namespace Alpha::test {

// A plain white dialog on the object `name` (the real dialog's object name) with `text` and
// one "ok" button, not yet shown; what the stand-ins hand out in place of their dialogs.
PopupDialog& StandInDialog(const std::string& name, const std::string& text, DialogHandler onClose = {});

}  // namespace Alpha::test

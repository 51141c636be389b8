#pragma once

#include "ui/controls/KGUI.hpp"

namespace Alpha {

// An empty control used as a page inside a dialog (the card-unlock dialog's pages).
class DialogPage : public KGUI {};

}  // namespace Alpha

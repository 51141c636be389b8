#pragma once

#include <functional>

namespace Alpha {

// How a modal dialog was closed: its yes button, its no button, or dismissed.
enum class DialogResult { Positive = 0, Negative = 1, Cancel = 2 };

// Called once when a dialog closes, with the way it was closed.
using DialogHandler = std::function<void(DialogResult)>;

}  // namespace Alpha

#pragma once

#include <cstdint>
#include <functional>

namespace Ostra::NativeDialogs {

// The buttons of an alert dialog (OkCancal is the framework's spelling).
enum class AlertDialogButtons : std::int32_t {
    Ok = 0,
    OkCancal = 1,
    YesNo = 2,
    YesNoCancel = 3,
};

// The button pressed. Yes is Ok's value: a caller tells them apart by the buttons it asked for.
enum class AlertDialogResult : std::int32_t {
    None = 0,
    Ok = 1,
    Yes = 1,
    No = 2,
    Cancel = 3,
};

// Runs on the main thread.
using AlertDialogDelegate = std::function<void(AlertDialogResult result)>;

}  // namespace Ostra::NativeDialogs

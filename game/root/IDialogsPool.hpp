#pragma once

#include <functional>
#include <memory>

namespace Alpha {

// The modal dialog pool as the root controller holds it. The pool itself lives with the
// dialogs, above this layer; app/ installs the factory that makes it
// (SceneController::SetDialogsPoolFactory), and the dialogs reach their pool through the
// controller's DialogsPool field.
class IDialogsPool {
public:
    virtual ~IDialogsPool() = default;
};

using DialogsPoolFactory = std::function<std::unique_ptr<IDialogsPool>()>;

}  // namespace Alpha

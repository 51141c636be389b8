#pragma once

#include "platform/engine/Component.hpp"

namespace Ostra {

// The shade behind the framework's dialogs. The base keeps only whether it is shown;
// anything visible belongs to a subclass (the game's shade derives from it).
class DialogShade : public platform::Component {
public:
    bool IsShown() const { return _isShown; }
    // False when already shown; else marks it shown and answers true.
    virtual bool Show();
    // False when already hidden; else marks it hidden and answers true.
    virtual bool Hide();

protected:
    bool _isShown = false;
};

}  // namespace Ostra

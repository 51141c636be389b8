#pragma once

#include <functional>

namespace Alpha {

// Anything that answers the hardware back key: dialogs and the screens that register with
// BackButtonHelper. The action is asked for when the key goes down; an empty function
// means the key must do nothing now (the screen is busy), and the key is then swallowed.
class IBackCatcher {
public:
    using BackAction = std::function<void()>;

    virtual ~IBackCatcher() = default;
    virtual BackAction OnBackButtonPressed() = 0;
};

}  // namespace Alpha

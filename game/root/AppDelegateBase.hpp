#pragma once

#include "platform/engine/Component.hpp"

namespace Alpha {

// The contract through which the root controller hands the engine's life-cycle reports to
// the game: it sits on the root camera object beside the controller, which calls the four
// hooks (all empty here) and alone changes IsActive: true when created, false while the
// application is in the background.
class AppDelegateBase : public platform::Component {
public:
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active) { _isActive = active; }

    virtual void ApplicationInit() {}
    virtual void ApplicationQuit() {}
    virtual void ApplicationBecomeActive() {}
    virtual void ApplicationResignActive() {}

private:
    bool _isActive = true;
};

}  // namespace Alpha

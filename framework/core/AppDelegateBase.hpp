#pragma once

#include "platform/engine/Component.hpp"

namespace Ostra {

// Hears the framework application object's life cycle when placed on the same object as
// FrameworkGame. Nothing in this program derives from it.
class AppDelegateBase : public platform::Component {
public:
    virtual void OnLaunch() {}
    virtual void OnResume() {}
    virtual void OnPause() {}
    virtual void OnQuit() {}
};

}  // namespace Ostra

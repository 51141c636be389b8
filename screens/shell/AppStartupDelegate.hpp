#pragma once

#include "screens/shell/IStartupDelegate.hpp"

namespace Alpha {

// The loading screen's way to the game's own application delegate.
class AppStartupDelegate final : public IStartupDelegate {
public:
    static AppStartupDelegate& Instance();

    void CreateHost() override;
    void InitAndRun(bool adsTrackingConsented) override;
};

}  // namespace Alpha

#pragma once

#include "platform/engine/Component.hpp"

namespace platform::sdk {

// The ad stand-in's banner: a strip Height pixels high across the top or the bottom of the
// screen with "Advertisement" on it, on the object VIEW_NAME under the persistent
// "AdMediationManager", drawn over the game by a camera of its own (below a full-screen
// ad's). One at a time: showing it again moves it. Main thread only.
class AdBannerView : public Component {
public:
    static constexpr const char* VIEW_NAME = "AdBanner";
    static constexpr int Height = 50;
    static constexpr float CameraDepth = 900.0f;

    static AdBannerView& Show(bool top);
    // Nothing when no banner is up.
    static void Hide();
    // The banner that is up, or null.
    static AdBannerView* Current();

    bool Top() const { return _top; }

protected:
    void Update() override;

private:
    void Place();

    bool _top = false;
};

}  // namespace platform::sdk

#pragma once

#include "platform/engine/Component.hpp"

#include <string>

namespace platform {
class TextMesh;
}

namespace platform::sdk {

// What the ad stand-in shows while a full-screen ad is up: "Advertisement", the ad's type
// and the whole seconds left, on the object VIEW_NAME under the persistent
// "AdMediationManager", drawn over the whole screen by a camera of its own above the game
// (in the "Fonts/MyriadPro" font when it can be loaded). When its time is up it goes by
// itself, as the stand-in's thread reports the close; an ad that never closes stays until
// a tap (a touch let go) after that time, or Close. Main thread only.
class AdPlaceholderView : public Component {
public:
    static constexpr const char* VIEW_NAME = "Advertisement";
    // Above the game's cameras and the banner strip.
    static constexpr float CameraDepth = 1000.0f;

    // Shown for `seconds` of real time.
    static AdPlaceholderView& Open(const std::string& adType, double seconds, bool closesItself);

    const std::string& Text() const { return _text; }
    void Close();

protected:
    void Update() override;

private:
    void Refresh();

    std::string _adType;
    double _endsAt = 0.0;
    bool _closesItself = true;
    // A touch was let go on the view since the last frame.
    bool _tapped = false;
    std::string _text;
    TextMesh* _label = nullptr;
};

}  // namespace platform::sdk

#pragma once

#include "platform/engine/Component.hpp"

#include <string>

namespace platform {
class TextMesh;
}

namespace platform::sdk {

// What the ad stand-in shows while a full-screen ad is up: "Advertisement", the ad's type
// and the whole seconds left, on the object VIEW_NAME under the persistent
// "AdMediationManager", drawn in the "Fonts/MyriadPro" font when it can be loaded. It goes
// by itself when its time is up, as the stand-in's thread reports the close; an ad that
// never closes keeps it until Close. Main thread only.
class AdPlaceholderView : public Component {
public:
    static constexpr const char* VIEW_NAME = "Advertisement";
    static constexpr const char* FONT_PATH = "Fonts/MyriadPro";

    // `seconds` of real time; a negative time never ends.
    static AdPlaceholderView& Open(const std::string& adType, double seconds);

    const std::string& Text() const { return _text; }
    void Close();

protected:
    void Update() override;

private:
    void Refresh();

    std::string _adType;
    double _endsAt = 0.0;
    bool _endless = false;
    std::string _text;
    TextMesh* _label = nullptr;
};

}  // namespace platform::sdk

#pragma once

#include "platform/engine/Component.hpp"

#include <string>

namespace platform::sdk {

// The desktop stand-ins' own word to the player, where a phone's system would show its own
// (a share saved to a file instead of a share sheet): a dark strip across the lower part of
// the screen with the text in white, centred, one line per line of the text, sized so that
// the longest line fits across. It lies on the object VIEW_NAME under the persistent
// "AdMediationManager", drawn over the game and its banner by a camera of its own, takes no
// touch, and goes after Seconds of unscaled time. A new notice replaces the one up. Main
// thread only.
class StandInNotice : public Component {
public:
    static constexpr const char* VIEW_NAME = "StandInNotice";
    static constexpr float Seconds = 4.0f;
    static constexpr float CameraDepth = 950.0f;
    // The strip's lower edge, as a share of the screen's height from the bottom.
    static constexpr float Bottom = 0.12f;

    static StandInNotice& Show(const std::string& text);
    // The notice that is up, or null.
    static StandInNotice* Current();

    const std::string& Text() const { return _text; }

protected:
    void Update() override;

private:
    void Place();

    std::string _text;
    int _lines = 1;
    int _fontSize = 0;
    float _shown = 0.0f;
};

}  // namespace platform::sdk

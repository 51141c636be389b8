#pragma once

#include "platform/engine/Component.hpp"

#include <functional>
#include <string>
#include <vector>

namespace platform::sdk {

// The desktop's stand-in for the phone's own achievements and leaderboards views, which a
// desktop does not have: a plain full-screen list (a title and one "id: score" line per
// stored score) on the scene object VIEW_NAME, drawn in the "Fonts/MyriadPro" font when the
// font can be loaded. A tap (a touch let go) or the back key closes it: the object goes and
// `onClosed` runs once.
class ServicesView : public Component {
public:
    static constexpr const char* VIEW_NAME = "GameServicesView";
    // Over the game and its banner, as the phone's own views are.
    static constexpr float CameraDepth = 1000.0f;

    static ServicesView& Open(const std::string& title, std::vector<std::string> lines, std::function<void()> onClosed);

    const std::vector<std::string>& Lines() const { return _lines; }
    void Close();

protected:
    void Update() override;

private:
    std::vector<std::string> _lines;
    std::function<void()> _onClosed;
    // A touch was let go on the view since the last frame.
    bool _tapped = false;
    bool _closed = false;
};

}  // namespace platform::sdk

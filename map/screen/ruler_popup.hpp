#pragma once

namespace Alpha {

class AvatarMessage;
struct PopupLine;

// A ruler's popup on the map, made from its drawn line and placed under the HUD's top panel
// at the screen's left edge, lower when the video reward button stands there. Not shown yet.
AvatarMessage& CreateRulerPopup(const PopupLine& line);

}  // namespace Alpha

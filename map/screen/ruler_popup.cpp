/*
 * Creates the avatar message for a ruler's line and, when the HUD has a top panel, attaches it
 * beside that panel and works out its place from the panel's position.
 */
#include "map/screen/ruler_popup.hpp"

#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/world/Region.hpp"
#include "map/screen/map_popups.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/avatar/AvatarMessage.hpp"
#include "screens/gameplay/hud/VungleButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"

namespace Alpha {

AvatarMessage& CreateRulerPopup(const PopupLine& line) {
    AvatarMessage& message = AvatarMessage::CreatePopup(LangLibrary::GetText(line.TextKey), line.TextColor,
                                                        line.BackColor, line.Speaker->RulerAvatar);
    Gameplay* root = Gameplay::Instance();
    KSlicedSprite* panel = root != nullptr ? root->TopPanel() : nullptr;
    // Without a panel the message is still returned, left where CreatePopup put it.
    if (panel == nullptr) {
        return message;
    }
    platform::Transform* hud = panel->Object().transform().Parent();
    // Sharing the panel's parent puts both in the same local space, so the panel's local y can be
    // used directly below.
    message.Object().SetParent(hud != nullptr ? &hud->Object() : nullptr, false);
    float y = panel->Object().transform().LocalPosition().y;
    if (const VungleButton* video = root->VungleButton()) {
        // A button 100 high lowers the popup by 100 - 40 = 60.
        y -= video->Size().y - 40;
    }
    // With a panel 1000 wide, x is 11 - 500 = -489, which is 11 in from its left end.
    message.Object().transform().SetLocalPosition(
        {11 - GameConst::GUI_TOP_PANEL_SIZE().x / 2, y - message.Size().y / 2, -10});
    return message;
}

}  // namespace Alpha

/*
 * Swaps a popup's back in place, reading the size before the reload so that the reduction starts
 * from the old measures: 600 by 400 becomes 568 by 360.
 */
#include "screens/shell/red_background.hpp"

#include "screens/shell/PopupDialog.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSlicedSprite.hpp"

namespace Alpha::Help {

void ApplyRedBackground(PopupDialog& msg) {
    const platform::Vector2 size = msg.Back->Size();
    msg.Back->CollectionPath = Atlases::Dialogs;
    msg.Back->SetSpriteName("RedBack");
    msg.Back->ReloadSprite();
    msg.Back->SetSize({size.x - 32, size.y - 40});
}

}  // namespace Alpha::Help

/*
 * Turns a plain popup into the question asked before an invasion, adding the army button, the
 * rival's portrait and a close button in the invade colour. The portrait comes from whatever
 * IRivalPortraits is installed; without one the dialog is still built and returned.
 */
#include "map/dialogs/InvadeRegionDialog.hpp"

#include "core/LangLibrary.hpp"
#include "core/world/Region.hpp"
#include "game/root/SoundManager.hpp"
#include "map/dialogs/IRivalPortraits.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/DialogButton.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

namespace Alpha {

PopupDialog& InvadeRegionDialog::Show(Region& region, DialogHandler callback) {
    PopupDialog& popup = PopupDialog::Show(region.Name(), LangLibrary::GetText("Invade.Text"), "Invade",
                                           std::move(callback), false, Palette::Invade);
    popup.YesButton->Load(LangLibrary::GetText("Invade.Army"), DialogButton::Resource::None, -1, Palette::MoneyGreen);
    popup.YesButton->ClickSfx = SoundManager::GetClip("Audio/SFX/send_army");
    popup.Sort({});

    // Built from the strength now: a later change of the region does not reach the portrait.
    if (IRivalPortraits* portraits = IRivalPortraits::Installed()) {
        portraits->Add(popup.Back->Object(), RivalName, {0.0f, 260.0f, -1.5f}, region.TotalPower, region, LAYER, ORDER);
    } else {
        platform::Log::Error("InvadeRegionDialog: no rival portraits are installed; the rival is not shown");
    }

    // The button must be loaded before the lines below colour and place it.
    popup.LoadCloseButton();
    popup.CloseButton->SetNormalColor(Palette::Invade);
    popup.CloseButton->SetColor(Palette::Invade);
    const platform::Vector2 card = popup.Size();
    // Measured from the card's centre to keep a fixed inset from its top right corner: a card of
    // 600 by 800 puts the button at (250, 345).
    popup.CloseButton->transform().SetLocalPosition({card.x * 0.5f - 50.0f, card.y * 0.5f - 55.0f, -1.5f});
    return popup;
}

}  // namespace Alpha

/*
 * Dresses a sprite button as the video offer: atlas, font and amount are set first because the
 * base Load runs on them, and the icon is added afterwards. A colour change goes to both parts,
 * but the icon takes only its alpha.
 */
#include "screens/gameplay/hud/VungleButton.hpp"

#include "core/GameConst.hpp"
#include "core/money_format.hpp"
#include "framework/core/ColorExtensions.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

void VungleButton::Load() {
    CollectionPath = Atlases::Gameplay;
    NormalSpritePath = "VungleButton";
    SetNormalColor(platform::Color::White());
    TextColor = platform::Color::Black();
    FontPath = "Fonts/Stavrel";
    FontSize = 37;
    SetText("+" + Help::FormatMoney(GameConst::VUNGLE_BONUS));
    KSpriteButton::Load();
    _icon = &AddChildControl<KSprite>(Object(), "icon", {Size().x / 2.0f - 46.0f, 6.0f, -0.1f});
    _icon->Load(Atlases::Gameplay, "AdIcon");
    _icon->SetColor(Palette::VungleGreen);
    if (Label() != nullptr) {
        Label()->transform().SetLocalPosition({-25.0f, 3.0f, -0.1f});
    }
}

void VungleButton::SetColor(platform::Color color) {
    KSpriteButton::SetColor(color);
    // The icon exists only after Load; a colour set earlier reaches the button alone.
    if (_icon != nullptr) {
        _icon->SetColor(Ostra::ColorExtensions::SetOpacity(Palette::VungleGreen, color.a));
    }
}

}  // namespace Alpha

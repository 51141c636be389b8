/*
 * Fills in the font, caption, sprite and colour before loading the button, then gives it the
 * caller's size.
 */
#include "ui/controls/share_button.hpp"

#include "core/LangLibrary.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/SocialButton.hpp"

namespace Alpha {

void LoadShareButton(SocialButton& button, platform::Vector2 size) {
    button.FontPath = "Fonts/MyriadPro";
    button.FontSize = 30;
    button.SetText(LangLibrary::GetText("Result.Share"));
    button.CollectionPath = Atlases::Gameplay;
    button.NormalSpritePath = "Rect";
    button.SetNormalColor(Palette::Facebook);
    button.Load();
    // Must follow Load, which sets the button to its own square SIZE.
    button.SetSize(size);
}

}  // namespace Alpha

/*
 * Sets up a sliced button for one of two hire targets and keeps its width matched to its icon and
 * caption. Load chooses picture, caption and colour from the target, and every caption change made
 * through UpdateText ends in Fit, which needs the icon that Load creates.
 */
#include "screens/turn/HireButton.hpp"

#include "core/LangLibrary.hpp"
#include "platform/io/errors.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {
namespace {

// Room around the icon and the caption.
constexpr float Padding = 50.0f;
constexpr float IconInset = 15.0f;

}  // namespace

void HireButton::Load() {
    throw platform::NotImplementedError("Loading HireButton without parameters doesn't supported!");
}

void HireButton::Load(Alpha::HireTarget target) {
    _target = target;
    // The same word names the icon's sprite and completes the caption's text key, so both have to
    // exist under it.
    const std::string word = target == HireTarget::Mayor ? "Mayor" : "Security";
    CollectionPath = Atlases::Gameplay;
    NormalSpritePath = "Rect";
    FontPath = "Fonts/MyriadPro";
    FontSize = 30;
    TextColor = platform::Color::Black();
    _icon = &AddChildControl<KSprite>(Object(), "Icon", {0, 0, -0.01f});
    _icon->Load(Atlases::Gameplay, word);
    KSlicedButton::Load();
    SetText(LangLibrary::GetText("Manage.Hire" + word));
    const platform::Color colour = target == HireTarget::Mayor ? Palette::ButtonsBlue : Palette::SecurityButton;
    SetNormalColor(colour);
    SetColor(colour);
    Fit();
}

void HireButton::UpdateText(const std::string& text) {
    SetText(text);
    Fit();
}

// The icon stands inside the left end, the caption in the room to its right.
void HireButton::Fit() {
    // Without a label the button is sized for the icon alone. A caption 200 wide and an icon 60
    // wide give a width of 310: the icon spans -140 to -80, the caption -65 to 135, which leaves
    // 15 before the icon, 15 between them and 20 after the caption.
    const float caption = Label() != nullptr ? Label()->Size().x : 0.0f;
    const float icon = _icon->Size().x;
    const float width = caption + icon + Padding;
    SetSize({width, HEIGHT});
    _icon->transform().SetLocalPosition({-width * 0.5f + icon * 0.5f + IconInset, 0, -0.01f});
    if (Label() != nullptr) {
        Label()->transform().SetLocalPosition({icon * 0.5f + 5.0f, 0, Label()->transform().LocalPosition().z});
    }
}

}  // namespace Alpha

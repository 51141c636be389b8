/*
 * Builds a button with an icon and a translated caption, and sizes it from the two. Load with an
 * icon name and a key creates the icon, then UpdateView fetches the text, measures both and places
 * them; UpdateView uses the icon unchecked, so that Load must come first.
 */
#include "ui/controls/ContextButton.hpp"

#include "core/LangLibrary.hpp"
#include "framework/core/ColorExtensions.hpp"
#include "platform/io/errors.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>

namespace Alpha {

void ContextButton::Awake() {
    CollectionPath = Atlases::Gameplay;
    NormalSpritePath = "Rect";
    FontPath = "Fonts/MyriadPro";
    FontSize = 30;
    SetNormalColor(Palette::ButtonsGray);
    DisabledColor = Palette::ButtonsGray;
    KSlicedButton::Awake();
}

void ContextButton::Load(const std::string& iconName, const std::string& labelKey) {
    // An unqualified Load() would reach the override below and throw.
    KSpriteButton::Load();
    _labelKey = labelKey;
    Icon = &AddChildControl<KSprite>(Object(), "Icon", {0.0f, 0.0f, -0.01f});
    Icon->Load(Atlases::Gameplay, iconName);
    UpdateView();
}

void ContextButton::Load() {
    throw platform::NotSupportedError("Loading ContextButton without parameters doesn't supported!");
}

void ContextButton::UpdateView() {
    SetText(LangLibrary::GetText(_labelKey));
    const float caption = Label() != nullptr ? Label()->Size().x : 0.0f;
    const float icon = Icon->Size().x;
    const platform::Vector2 size = Size();
    // The current size is a lower bound, so a shorter caption later does not shrink the button.
    SetSize({std::max(size.x, caption + icon + 60.0f), std::max(size.y, 75.0f)});
    if (Label() != nullptr) {
        Label()->transform().SetLocalPosition({icon / 2.0f + 6.0f, 0.0f, -2.0f});
    }
    // With a caption of 120 and an icon of 40, the caption's centre is at 26 and the icon's at
    // -66. Together they span -86 to 86.
    Icon->transform().SetLocalPosition({-(caption / 2.0f) - 6.0f, 0.0f, -0.1f});
}

void ContextButton::SetColor(platform::Color color) {
    KSlicedButton::SetColor(color);
    if (Icon != nullptr) {
        Icon->SetColor(Ostra::ColorExtensions::SetOpacity(Icon->Color(), color.a));
    }
}

}  // namespace Alpha

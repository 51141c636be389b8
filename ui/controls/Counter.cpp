/*
 * Shows a counter text with an icon to its left. Build creates both children and must run before
 * TextObject is used; the parameterless Load is refused. Colour changes reach the children as
 * alpha only, so each keeps its own tint.
 */
#include "ui/controls/Counter.hpp"

#include "framework/core/ColorExtensions.hpp"
#include "platform/io/errors.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KCounterText.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

void Counter::Build(platform::Color textColor, const std::string& iconName) {
    _text = &AddChildControl<KCounterText>(Object(), "Text", {0.0f, 0.0f, -0.1f});
    _text->FontPath = "Fonts/Stavrel";
    _text->SetHorizontalAlignment(HorizontalAlignment::Left);
    _text->SetVerticalAlignment(VerticalAlignment::Center);
    _text->SetFontSize(40);
    _text->SetColor(textColor);
    _text->Load();
    _icon = &AddChildControl<KSprite>(Object(), "Icon", {0.0f, 0.0f, 0.0f});
    _icon->Load(Atlases::Gameplay, iconName);
    // Placed only after loading, when the width is known; half of it plus OFFSET leaves the icon's
    // right edge OFFSET short of the origin, where the left-aligned text starts.
    _icon->transform().SetLocalPosition({-(_icon->Size().x / 2.0f) - OFFSET, 5.0f, 0.0f});
}

platform::SceneObject& Counter::TextObject() const {
    return _text->Object();
}

void Counter::Load() {
    throw platform::NotSupportedError("Loading Counter without parameters doesn't supported!");
}

platform::Color Counter::Color() const {
    return _text != nullptr ? _text->Color() : KGUI::Color();
}

void Counter::SetColor(platform::Color color) {
    KGUI::SetColor(color);
    // Build makes the icon along with the text, so this one check covers both.
    if (_text != nullptr) {
        _text->SetColor(Ostra::ColorExtensions::SetOpacity(_text->Color(), color.a));
        _icon->SetColor(Ostra::ColorExtensions::SetOpacity(_icon->Color(), color.a));
    }
}

}  // namespace Alpha

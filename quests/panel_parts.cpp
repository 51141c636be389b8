/*
 * Helpers that create and load a text control under a parent, and that fade a control through its
 * colour.
 */
#include "quests/panel_parts.hpp"

#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

KText& AddLabel(platform::SceneObject& parent, const std::string& name, platform::Vector3 at, const char* font,
                int size, platform::Color color) {
    KText& text = AddChildControl<KText>(parent, name, at);
    text.FontPath = font;
    text.SetFontSize(size);
    text.SetColor(color);
    text.Load();
    return text;
}

void SetAlpha(ActionObject& control, float alpha) {
    // The opacity is the colour's fourth component, so the colour is read and written back with a
    // new alpha.
    const platform::Color color = control.Color();
    control.SetColor({color.r, color.g, color.b, alpha});
}

}  // namespace Alpha

/*
 * Makes a text control under the given parent and sets its font, size, colour and text before
 * loading it, then returns a reference so that the caller can keep it.
 */
#include "screens/turn/brokers/brokers_label.hpp"

#include "platform/engine/SceneObject.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

KText& AddBrokersLabel(platform::SceneObject& parent, const char* name, platform::Vector3 at, const char* font, int size,
                       platform::Color color, const std::string& text) {
    KText& label = AddChildControl<KText>(parent, name, at);
    label.FontPath = font;
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetText(text);
    label.Load();
    return label;
}

}  // namespace Alpha

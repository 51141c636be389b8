/*
 * Creates the menu's rect buttons and adjusts finished ones. The two adjusters start from the
 * label's present place or the button's present size, so they belong after the creation and after
 * any later change of size.
 */
#include "screens/shell/menu_buttons.hpp"

#include "platform/engine/SceneObject.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

namespace Alpha {

KSlicedButton& CreateRectButton(platform::SceneObject& parent, const std::string& name, const std::string& text,
                                platform::Vector2 size, platform::Color normal, platform::Color textColor) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &parent);
    KSlicedButton& button = object.AddComponent<KSlicedButton>();
    button.CollectionPath = Atlases::Gameplay;
    button.NormalSpritePath = "Rect";
    button.FontPath = "Fonts/MyriadPro";
    button.FontSize = 30;
    button.TextColor = textColor;
    button.SetNormalColor(normal);
    button.SetText(text);
    button.Load();
    button.SetSize(size);
    return button;
}

// The shift is relative, so calls add up: 15 twice moves the label by 30. A button without a label
// is left alone.
void ShiftLabel(KSlicedButton& button, float by) {
    if (KText* label = button.Label()) {
        label->transform().SetLocalPosition(label->transform().LocalPosition() + platform::Vector3{by, 0.0f, 0.0f});
    }
}

void AddFbIcon(KSlicedButton& button) {
    platform::SceneObject& icon = platform::SceneObject::Create("Icon", &button.Object());
    KSprite& sprite = icon.AddComponent<KSprite>();
    sprite.Load(Atlases::MainMenu, "Fb2");
    const platform::Vector2 size = button.Size();
    // Measured from the button's centre: 80 in from the left edge and 1 above the bottom edge. A
    // button of 400 by 90 with an icon 70 high gives x = -120 and y = -9, so the icon's lower edge
    // is at -44 against -45.
    icon.transform().SetLocalPosition({80.0f - size.x / 2, 1.0f - (size.y - sprite.Size().y) / 2, -0.1f});
}

}  // namespace Alpha

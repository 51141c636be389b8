/*
 * Lays out one row from four parts: picture, caption, the caption's plate and description. Load
 * creates and measures the picture and texts first, then computes the row's size and places them
 * around its centre. The setters pass changes on to the parts only after Load has finished; until
 * then the parts are not complete, and Load gives the picture and texts the row's current layer
 * and sorting order.
 */
#include "screens/shell/AchievementView.hpp"

#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/achievement_texts.hpp"
#include "services/gamecenter/game/Achievement.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/light_plate.hpp"

#include <algorithm>

namespace Alpha {

KText& AchievementView::AddText(const char* name) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &Object());
    object.SetLayer(Layer());
    KText& text = object.AddComponent<KText>();
    text.SetSortingOrder(SortingOrder());
    text.SetHorizontalAlignment(HorizontalAlignment::Left);
    text.SetVerticalAlignment(VerticalAlignment::Center);
    return text;
}

void AchievementView::Load(const Achievement& achievement, platform::Vector2 size) {
    platform::SceneObject& iconObject = platform::SceneObject::Create("Icon", &Object());
    iconObject.SetLayer(Layer());
    _icon = &iconObject.AddComponent<KSprite>();
    _icon->SetSortingOrder(SortingOrder());
    _icon->Load(Atlases::Achievements, achievement.Gained() ? achievement.Name() : "locked");

    _caption = &AddText("Caption");
    _caption->FontPath = "Fonts/Stavrel";
    _caption->SetFontSize(29);
    _caption->SetColor(platform::Color::Black());
    _caption->SetText(AchievementCaption(achievement));
    _caption->Load();

    const platform::Vector2 picture = _icon->Size();
    _description = &AddText("Description");
    // Picture and description together take at most 85% of the screen's width, the gap aside, so
    // the picture must be loaded and measured first.
    _description->SetMaxWidth(0.85f * Help::ScreenSize().x - picture.x);
    _description->FontPath = "Fonts/MyriadPro";
    _description->SetFontSize(30);
    _description->SetColor(platform::Color::White());
    _description->SetText(AchievementDescription(achievement));
    _description->Load();

    const platform::Vector2 caption = _caption->Size();
    const platform::Vector2 description = _description->Size();
    // The width is the caller's; only the height grows with the contents. With a picture of 80, a
    // caption of 30 and a description of 60, the texts need 30 + 60 + 20 = 110, which wins over
    // 80.
    const platform::Vector2 own{std::max(0.0f, size.x),
                                std::max({picture.y, caption.y + description.y + 2 * OFFSET, size.y})};
    SetSize(own);
    const float left = -own.x / 2;
    const float texts = left + picture.x + OFFSET;
    iconObject.transform().SetLocalPosition({left + picture.x / 2, 0.0f, 0.0f});
    // With the same heights the description is centred at -20 and the caption at 35: they cover
    // -50 to 10 and 20 to 50, so the pair is centred on the row with a gap of 10.
    _description->transform().SetLocalPosition({texts, -(caption.y + OFFSET) / 2, -1.0f});
    _caption->transform().SetLocalPosition({texts, (description.y + OFFSET) / 2, 0.0f});
    _plate = &AddLightPlate(*_caption, {8.0f, 2.0f});
    // Set last, since the setters then use all four parts without a null check.
    _isLoaded = true;
}

void AchievementView::Load() {
    throw platform::NotSupportedError("Loading AchievementView without parameters doesn't supported!");
}

void AchievementView::SetColor(platform::Color color) {
    KGUI::SetColor(color);
    if (!_isLoaded) {
        return;
    }
    // Fading the row to 0.5 leaves the black caption black at 0.5, whatever the row's own colour.
    _icon->SetColor({_icon->Color().r, _icon->Color().g, _icon->Color().b, color.a});
    for (KText* text : {_caption, _description}) {
        text->SetColor({text->Color().r, text->Color().g, text->Color().b, color.a});
    }
    _plate->SetColor({_plate->Color().r, _plate->Color().g, _plate->Color().b, color.a});
}

void AchievementView::SetSortingOrder(int order) {
    KGUI::SetSortingOrder(order);
    if (_isLoaded) {
        _icon->SetSortingOrder(order);
        _caption->SetSortingOrder(order);
        _plate->SetSortingOrder(order);
        _description->SetSortingOrder(order);
    }
}

void AchievementView::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    if (_isLoaded) {
        _icon->SetLayer(layer);
        _caption->SetLayer(layer);
        _plate->SetLayer(layer);
        _description->SetLayer(layer);
    }
}

}  // namespace Alpha

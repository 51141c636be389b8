/*
 * Shows an amount on a text label made in Awake, then flies away and destroys its own object.
 * SetValue has no effect until Awake has made the label, so it belongs between Awake and Play.
 */
#include "map/MapMoneyBonus.hpp"

#include "core/money_format.hpp"
#include "game/root/SoundManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "ui/Audio.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KText.hpp"

namespace Alpha {

void MapMoneyBonus::Awake() {
    auto& label = platform::SceneObject::Create("Bonus", &Object()).AddComponent<KText>();
    label.FontPath = Font;
    label.SetFontSize(FontSize);
    label.SetHorizontalAlignment(HorizontalAlignment::Center);
    label.SetVerticalAlignment(VerticalAlignment::Center);
    label.Load();
    _label = &label;
}

void MapMoneyBonus::SetValue(std::int32_t value) {
    if (KText* label = _label.Get()) {
        label->SetText("+" + Help::FormatMoney(value));
        platform::Color color = Palette::LightGreen;
        // The label was not added with AddChild, so the colour cascade does not reach it; its
        // alpha is copied by hand here and in OnColorChanged.
        color.a = DisplayedOpacity();
        label->SetColor(color);
    }
}

void MapMoneyBonus::OnColorChanged() {
    if (KText* label = _label.Get()) {
        platform::Color color = label->Color();
        color.a = DisplayedOpacity();
        label->SetColor(color);
    }
}

void MapMoneyBonus::Play() {
    Animations::FlyAway(
        *this, 0.0f,
        [] {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlaySfx(Audio::MoneyBonusSfx);
            }
        },
        [self = platform::WeakHandle<MapMoneyBonus>(this)] {
            if (MapMoneyBonus* bonus = self.Get()) {
                platform::Destroy(&bonus->Object());
            }
        });
}

}  // namespace Alpha

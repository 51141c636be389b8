/*
 * Builds a throwaway label, hangs it under the given transform and lets the fly-away animation
 * drive the rest: one callback plays the sound, the other destroys the label's object.
 */
#include "screens/gameplay/hud/money_bonus.hpp"

#include "core/money_format.hpp"
#include "game/root/SoundManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KText.hpp"

namespace Alpha::Help {

KText& ShowMoneyBonus(int value, platform::Transform& parent, platform::Vector3 position, VerticalAlignment vert,
                      HorizontalAlignment hor) {
    platform::SceneObject& object = platform::SceneObject::Create("Bonus");
    KText& text = object.AddComponent<KText>();
    text.SetVerticalAlignment(vert);
    text.SetHorizontalAlignment(hor);
    text.FontPath = "Fonts/Stavrel";
    text.SetFontSize(58);
    const std::string amount = FormatMoney(value);
    // Zero counts as no gain: it gets no plus sign and is red, like a loss.
    text.SetText(value >= 1 ? "+" + amount : amount);
    text.SetColor(value >= 1 ? Palette::LightGreen : Palette::Red);
    text.Load();
    object.transform().SetParent(&parent, false);
    // A world position, so it is set after parenting.
    object.transform().SetPosition(position);
    Animations::FlyAway(
        text, 0.0f,
        [] {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlaySfx("Audio/SFX/ui_digit_bonus");
            }
        },
        [&object] { platform::Destroy(&object); });
    // Valid only until the animation destroys it.
    return text;
}

}  // namespace Alpha::Help

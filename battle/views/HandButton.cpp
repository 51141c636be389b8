/*
 * Builds a button with a fan of five card icons and flips the whole in and out. Load creates the
 * icons closed, at zero width, and has to run before either animation, since both use the icon
 * pointers it stores. AnimateIn opens them one after another, and AnimateOut closes them again
 * once the button has flipped away.
 */
#include "battle/views/HandButton.hpp"

#include "core/LangLibrary.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <cmath>
#include <numbers>

namespace Alpha {

void HandButton::Load() {
    CollectionPath = Atlases::Gameplay;
    NormalSpritePath = "Rect";
    SetNormalColor(Palette::ButtonsBlue);
    FontPath = "Fonts/MyriadPro";
    FontSize = 24;
    TextColor = Palette::AlmostBlack;
    SetText(LangLibrary::GetText("Battle.AutoBuild"));
    for (int k = 0; k < 5; ++k) {
        // The icons lie on a circle of radius 200 centred 150 below the button, from 76 to 104
        // degrees. The middle one (k = 2) is at 90 degrees, so it stands upright at (0, 50).
        const float degrees = 76.0f + 7.0f * static_cast<float>(k);
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        KSprite& icon = AddChildControl<KSprite>(
            Object(), "icon" + std::to_string(k),
            {200.0f * std::cos(radians), 200.0f * std::sin(radians) - 150.0f, -0.01f * static_cast<float>(k + 1)});
        icon.transform().SetLocalEulerAngles({0, 0, degrees - 90.0f});
        icon.transform().SetLocalScale({0, 1, 1});
        icon.Load(Atlases::Gameplay, "CardIcon");
        _cards[static_cast<std::size_t>(k)] = &icon;
    }
    KSlicedButton::Load();
    if (Label() != nullptr) {
        platform::Transform& label = Label()->transform();
        const platform::Vector3 at = label.LocalPosition();
        // One step past the last icon, whose depth is -0.05.
        label.SetLocalPosition({at.x, at.y, -0.06f});
    }
}

void HandButton::AnimateIn() {
    Object().SetActive(true);
    SetState(States::Normal());
    Animations::HorizontalFlipIn(*this, 0, {}, 1);
    for (int k = 0; k < 5; ++k) {
        Animations::VerticalFlipIn(*_cards[static_cast<std::size_t>(k)], 0.05f * static_cast<float>(k), {}, 1);
    }
}

void HandButton::AnimateOut() {
    Animations::HorizontalFlipOut(*this, 0.25f, [this] {
        // Closed only after the flip, so the next AnimateIn starts from zero width again.
        for (KSprite* icon : _cards) {
            icon->transform().SetLocalScale({0, 1, 1});
        }
        Object().SetActive(false);
    });
}

}  // namespace Alpha

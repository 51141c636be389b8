/*
 * Gives a map button the sprite and click sound of its kind, either at once or through a flip.
 * SetPin disables the button first, and only the last step of showing a kind enables it again, so
 * a hidden pin stays disabled.
 */
#include "map/MapPin.hpp"

#include "game/root/SoundManager.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "ui/animations/Animations.hpp"

namespace Alpha {

namespace {

struct PinLook {
    const char* sprite;
    const char* click;
};

// None has neither sprite nor sound; SetPin takes the null sprite as the sign to hide.
PinLook LookOf(MapRegionPins pin) {
    switch (pin) {
        case MapRegionPins::Info:
            return {"pinInfo", "Audio/SFX/question_mark"};
        case MapRegionPins::Notification:
            return {"pinNotification", "Audio/SFX/question_mark"};
        case MapRegionPins::Danger:
            return {"pinDanger", "Audio/SFX/exclamation_point"};
        case MapRegionPins::None:
            break;
    }
    return {nullptr, nullptr};
}

}  // namespace

void MapPin::Awake() {
    CollectionPath = Atlas;
    NormalSpritePath = "pinInfo";
    Load();
    // _pin starts as Info, so None counts as a change and gets past the early return without
    // force.
    SetPin(MapRegionPins::None, false, 0.0f, false);
    KSpriteButton::Awake();
}

void MapPin::SetPin(MapRegionPins pin, bool flip, float delay, bool force) {
    if (pin == _pin && !force) {
        return;
    }
    _pin = pin;
    const PinLook look = LookOf(pin);
    // None keeps the previous kind's click sound.
    if (look.click != nullptr) {
        ClickSfx = SoundManager::GetClip(look.click);
    }
    SetState(States::Disabled());
    if (flip) {
        if (look.sprite == nullptr) {
            Animations::VerticalFlipOut(*this);
            return;
        }
        // Copied into a string that the callback below can own.
        const std::string sprite = look.sprite;
        // A delay of -1 draws a wait between 0 and 0.5, while 0 starts the flip without one.
        const float wait = delay < 0.0f ? platform::Random::Range(0.0f, 0.5f) : delay;
        platform::WeakHandle<MapPin> self(this);
        Animations::VerticalFlip(
            *this, wait,
            [self, sprite] {
                // The flip may outlast the pin, so both callbacks check the handle. This one swaps
                // the sprite while the button stays disabled; the second enables it.
                if (MapPin* pin = self.Get()) {
                    pin->NormalSpritePath = sprite;
                    pin->SetState(States::Disabled());
                }
            },
            [self] {
                if (MapPin* pin = self.Get()) {
                    pin->SetState(States::Normal());
                }
            },
            1.0f);
        return;
    }
    if (look.sprite == nullptr) {
        SetScale({0.0f, 1.0f, 1.0f});
        return;
    }
    NormalSpritePath = look.sprite;
    SetScale({1.0f, 1.0f, 1.0f});
    SetState(States::Normal());
}

void MapPin::SetOpacity(float opacity) {
    // Every state's colour carries it, so a later change of state keeps the opacity.
    platform::Color normal = NormalColor();
    normal.a = opacity;
    SetNormalColor(normal);
    DisabledColor.a = opacity;
    // The colour in use now is changed as well, so the opacity shows without waiting for a change
    // of state.
    platform::Color color = Color();
    color.a = opacity;
    SetColor(color);
}

}  // namespace Alpha

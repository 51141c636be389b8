/*
 * Shows two switches side by side, one for sound effects and one for music, that start from the
 * sound manager's mute flags and flip them when pressed. Create only makes the control and stores
 * the spacing; the buttons appear in Load, which picks up the spacing, layer and sorting order set
 * before it. The other methods check that the buttons exist, so they can be called before Load.
 */
#include "screens/shell/AudioControl.hpp"

#include "core/LangLibrary.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SettingsButton.hpp"

namespace Alpha {
namespace {

constexpr const char* SfxCaption = "Settings.SFX";
constexpr const char* MusicCaption = "Settings.BGM";
constexpr float CaptionDrop = 65;

}  // namespace

AudioControl& AudioControl::Create(float space) {
    AudioControl& control = platform::SceneObject::Create("AudioControl").AddComponent<AudioControl>();
    control.Space = space;
    return control;
}

SettingsButton& AudioControl::Toggle(const char* name, float x, const char* sprite, const char* caption,
                                     bool muted) {
    SettingsButton& button = platform::SceneObject::Create(name, &Object()).AddComponent<SettingsButton>();
    button.transform().SetLocalPosition({x, 0, 0});
    button.SetSortingOrder(SortingOrder());
    button.SetLayer(Layer());
    button.CollectionPath = Atlases::MainMenu;
    button.NormalSpritePath = sprite;
    button.SetNormalColor(platform::Color::White());
    button.SetPressedColor(platform::Color::White());
    button.FontPath = "Fonts/MyriadPro";
    button.FontSize = 30;
    button.SetText(LangLibrary::GetText(caption));
    button.Load();
    if (KText* label = button.Label()) {
        // The caption hangs 65 units below the place it has after Load.
        label->transform().SetLocalPosition(label->transform().LocalPosition() - platform::Vector3{0, CaptionDrop, 0});
    }
    // Checked means muted, so a switch opens in the state the sound manager already has.
    if (muted) {
        button.SetState(SettingsButton::SettingsButtonStates::Checked());
    }
    return button;
}

void AudioControl::Load() {
    KGUI::Load();
    if (Space < 0) {
        // A negative spacing asks for the default: with the screen's centre at 320 it is 192,
        // which puts the buttons at -96 and 96.
        Space = 0.6f * Help::ScreenCenter().x;
    }
    SoundManager* sound = SoundManager::Instance();
    // Without a sound manager both switches start unmuted.
    _sfxButton = &Toggle("SFX", -Space / 2, "Sfx", SfxCaption, sound != nullptr && sound->MuteSfx());
    _sfxButton->OnPressed.Add([](KButton&) {
        // Looked up again at each press instead of being kept from Load; with no manager this
        // handler does nothing.
        if (SoundManager* manager = SoundManager::Instance()) {
            manager->SetMuteSfx(!manager->MuteSfx());
        }
    });
    _musicButton = &Toggle("Music", Space / 2, "Music", MusicCaption, sound != nullptr && sound->MuteMusic());
    _musicButton->OnPressed.Add([](KButton&) {
        if (SoundManager* manager = SoundManager::Instance()) {
            manager->SetMuteMusic(!manager->MuteMusic());
        }
    });
}

void AudioControl::UpdateText() {
    // Load makes both buttons together, so checking one covers the other.
    if (_sfxButton != nullptr) {
        _sfxButton->SetText(LangLibrary::GetText(SfxCaption));
        _musicButton->SetText(LangLibrary::GetText(MusicCaption));
    }
}

void AudioControl::HideText() {
    if (_sfxButton != nullptr) {
        _sfxButton->SetTextVisible(false);
        _musicButton->SetTextVisible(false);
    }
}

void AudioControl::SetSortingOrder(int order) {
    KGUI::SetSortingOrder(order);
    // Before Load both pointers are null and only the control's own order changes; Toggle hands it
    // to the buttons later.
    for (SettingsButton* button : {_sfxButton, _musicButton}) {
        if (button != nullptr) {
            button->SetSortingOrder(order);
        }
    }
}

void AudioControl::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    for (SettingsButton* button : {_sfxButton, _musicButton}) {
        if (button != nullptr) {
            button->SetLayer(layer);
        }
    }
}

platform::Vector2 AudioControl::Size() const {
    // One button's size, not the pair's; zero before Load.
    return _sfxButton != nullptr ? _sfxButton->Size() : platform::Vector2{};
}

}  // namespace Alpha

#pragma once

#include "ui/controls/KGUI.hpp"

namespace Alpha {

class SettingsButton;

// Two toggles side by side, sound effects on the left and music on the right, each
// switching the sound manager's mute flag (which the profile keeps). A toggle shows Checked
// while its sound is off. Its size is the sound-effects toggle's.
class AudioControl : public KGUI {
public:
    // Distance between the toggles' centres; negative means 0.6 × the screen centre's x.
    float Space = -1;

    // A new object "AudioControl" with the control; the caller places and loads it.
    static AudioControl& Create(float space = -1);

    void Load() override;
    // The captions again, in the current language.
    void UpdateText();
    void HideText();
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;
    platform::Vector2 Size() const override;

    SettingsButton* SfxButton() const { return _sfxButton; }
    SettingsButton* MusicButton() const { return _musicButton; }

private:
    SettingsButton& Toggle(const char* name, float x, const char* sprite, const char* caption, bool muted);

    SettingsButton* _sfxButton = nullptr;
    SettingsButton* _musicButton = nullptr;
};

}  // namespace Alpha

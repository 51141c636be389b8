#pragma once

#include "game/root/actions/ActionKitTarget.hpp"
#include "ui/controls/KSpriteButton.hpp"

#include <memory>

namespace Alpha {

// An on/off toggle drawn by one sprite (the options page's music and sound): a press flips
// it between Normal and Checked the moment the touch comes down, and each change fades the
// sprite (half opacity when Checked) and pops it from 1.2 times its size.
class SettingsButton : public KSpriteButton {
public:
    class SettingsButtonStates : public KButton::States {
    public:
        static const SettingsButtonStates& Checked();

    private:
        explicit SettingsButtonStates(std::string value) : KButton::States(std::move(value)) {}
    };

    // The tag of the running fade and pop; a new state replaces it rather than queueing.
    static constexpr int AnimationTag = 99;

    // Colour and sprite stay; only the animation shows the state.
    void SetState(const States& state) override;
    // The label keeps the button's full TextColor (the colour read back is the sprite's).
    void SetColor(platform::Color color) override;
    // Whether the label's object is active; the button must have a label.
    bool TextVisible() const;
    void SetTextVisible(bool visible);

    // The action target over the drawn sprite (its own scale, not the object's).
    ActionSpriteTarget* Target() const { return _target.get(); }

protected:
    void LoadSprite() override;
    void OnPress() override;
    // Plays the click; the state stays.
    void OnUnpress() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ActionSpriteTarget> _target;
};

}  // namespace Alpha

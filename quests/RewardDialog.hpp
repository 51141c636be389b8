#pragma once

#include "core/DialogResult.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/shell/BaseAnimationDialog.hpp"

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class DialogButton;
class KSlicedSprite;
class KSprite;
class KText;

// Announces a reward or the end of a scenario on a red card: a large icon with confetti
// flying from it, a caption, a text and one button. It only shows: the caller grants the
// reward in the handler it passes. The button and the back key both answer Cancel.
class RewardDialog : public BaseAnimationDialog {
public:
    using BaseAnimationDialog::Load;
    static constexpr const char* ObjectName = "RewardDialog";
    static constexpr platform::Vector2 SIZE{520.0f, 620.0f};
    // How far the defeat's picture stands below the others'.
    static constexpr float DEFEAT_DROP = 160.0f;

    // A region conquered: `value` is the money it pays, shown with digit groups.
    static RewardDialog& CreateRegionInvadedReward(int value, DialogHandler onClose);
    // The whole world conquered: `value` is the stars it pays, on a tag tilted over the icon.
    static RewardDialog& CreateWorldInvadedReward(int value, DialogHandler onClose);
    static RewardDialog& CreateScenarioWin(DialogHandler onClose);
    // No confetti; the button leads to the results.
    static RewardDialog& CreateScenarioDefeat(DialogHandler onClose);

    void AnimateIn() override;
    platform::Vector2 Size() const override { return SIZE; }

    KSprite* Icon() const { return _sprite; }
    KText* Caption() const { return _caption; }
    KText* Text() const { return _text; }
    DialogButton* Button() const { return _button; }
    bool PlaysConfetti() const { return _playConfetti; }
    platform::SceneObject* Confetti() const { return _confetti.Get(); }

protected:
    void OnDestroy() override;

private:
    static RewardDialog& Create(DialogHandler onClose, const char* icon, const char* captionKey, const std::string& text);
    void Load(DialogHandler onClose);
    void AddValueTag(int value);

    KSlicedSprite* _back = nullptr;
    DialogButton* _button = nullptr;
    KSprite* _sprite = nullptr;
    KText* _caption = nullptr;
    KText* _text = nullptr;
    bool _playConfetti = true;
    platform::WeakHandle<platform::SceneObject> _confetti;
};

}  // namespace Alpha

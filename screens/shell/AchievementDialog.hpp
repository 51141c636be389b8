#pragma once

#include "core/DialogResult.hpp"
#include "platform/engine/Rect.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/shell/BaseAnimationDialog.hpp"

namespace platform {
class SceneObject;
}

namespace Alpha {

class Achievement;
class KSlicedSprite;
class KSprite;
class KSpriteButton;
class KText;
class SocialButton;
class StackPanel;

// Congratulates the player the moment an achievement is completed: a caption, the medal
// with confetti, its title and description, a share button and a close button. The
// confetti stays in the game's view while the dialog goes away.
class AchievementDialog : public BaseAnimationDialog {
public:
    static constexpr const char* ObjectName = "Achievement";
    static constexpr const char* TitleKey = "Achievement.NewTitle";
    static constexpr const char* ShareKey = "Result.Share";
    static constexpr const char* OpenSound = "Audio/SFX/achievement";

    // Built for the achievement, `onClose` (when given) after the dialog's own closing step;
    // not shown: the caller hands it to the dialog pool.
    static AchievementDialog& Show(const Achievement& achievement, DialogHandler onClose);

    // The background's size.
    platform::Vector2 Size() const override;
    void AnimateIn() override;

    KSlicedSprite* Back() const { return _back; }
    KSprite* Icon() const { return _icon; }
    KText* Text() const { return _text; }
    KText* Description() const { return _description; }
    SocialButton* ShareButton() const { return _shareButton; }
    KSpriteButton* CloseButton() const { return _close; }
    platform::SceneObject* Confetti() const { return _confetti.Get(); }
    // The world rectangle the last share captured.
    platform::Rect ScreenshotRect() const { return _scrRect; }

protected:
    void OnDestroy() override;

private:
    void Build(const Achievement& achievement);
    KText& AddText(const char* name, const char* font, int size, platform::Color color, const std::string& text,
                   float maxWidth);
    void Share();

    StackPanel* _panel = nullptr;
    KSlicedSprite* _back = nullptr;
    KText* _title = nullptr;
    KSpriteButton* _close = nullptr;
    KSprite* _icon = nullptr;
    KText* _text = nullptr;
    KText* _description = nullptr;
    SocialButton* _shareButton = nullptr;
    platform::Rect _scrRect;
    platform::WeakHandle<platform::SceneObject> _confetti;
    std::string _caption;
};

}  // namespace Alpha

#pragma once

#include "core/DialogResult.hpp"
#include "platform/engine/Rect.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/shell/BaseAnimationDialog.hpp"

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class KSlicedSprite;
class KSprite;
class KSpriteButton;
class KText;
class SocialButton;
class StackPanel;

// Celebrates the first conquest of the whole world in a game: a large picture standing out
// above a red card, a title, a text, a share button and a close button, with confetti. The
// share captures the picture and the texts as an image for the platform's share sheet. It
// grants nothing; the world reward dialog comes right behind it.
class WorldDominationDialog : public BaseAnimationDialog {
public:
    static constexpr const char* ObjectName = "ShareWorldDomination";

    // Built, `onClose` (when given) after the dialog's own closing step; not shown: the
    // caller hands it to the dialog pool.
    static WorldDominationDialog& Show(DialogHandler onClose = {});

    void Load() override;
    // The card's size.
    platform::Vector2 Size() const override;
    void AnimateIn() override;
    // Captures the picture and the texts, then opens the share sheet; the close button is
    // hidden until the capture has arrived.
    void Share();

    KText* Title() const { return _title; }
    KText* Text() const { return _text; }
    KSprite* Art() const { return _art; }
    SocialButton* ShareButton() const { return _shareButton; }
    KSpriteButton* CloseButton() const { return _close; }
    platform::SceneObject* Confetti() const { return _confetti.Get(); }
    // The world rectangle the last share captured.
    platform::Rect ScreenshotRect() const { return _scrRect; }

protected:
    void OnDestroy() override;

private:
    KText& AddText(const char* name, const char* font, int size, const std::string& text, float maxWidth);

    StackPanel* _panel = nullptr;
    KSlicedSprite* _back = nullptr;
    KSpriteButton* _close = nullptr;
    KSprite* _art = nullptr;
    KText* _title = nullptr;
    KText* _text = nullptr;
    SocialButton* _shareButton = nullptr;
    platform::Rect _scrRect;
    platform::WeakHandle<platform::SceneObject> _confetti;
};

}  // namespace Alpha

#pragma once

#include "screens/shell/BaseAnimationDialog.hpp"

namespace platform {
class SceneObject;
}

namespace Alpha {

class KSprite;
class KSpriteButton;
class TextLabelEx;

// The common frame of the promotion dialogs: a picture background, a caption ribbon with a
// skewed caption text across its middle and a close button; it makes the skewed action
// button and text lines these dialogs use. Everything is on the dialog layer.
class PromotionDialog : public BaseAnimationDialog {
public:
    static constexpr platform::Vector2 Skew{0.0f, 0.12f};

    // Builds the frame; the dialog's size is the background's, 20 narrower.
    void Load() override;
    // A new object "Button" with a skewed button 0.7 dialog widths by 70, black text; not
    // parented, not loaded.
    platform::SceneObject& CreateSkewedButton();
    // A new object "text" with a skewed label; not parented.
    platform::SceneObject& CreateSkewedTextLabel();

    KSprite* Background() const { return _back; }
    KSpriteButton* CloseButton() const { return _close; }
    KSprite* Caption() const { return _caption; }
    TextLabelEx* CaptionLabel() const { return _captionLabel; }

private:
    KSprite* _back = nullptr;
    KSpriteButton* _close = nullptr;
    KSprite* _caption = nullptr;
    TextLabelEx* _captionLabel = nullptr;
};

}  // namespace Alpha

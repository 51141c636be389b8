#pragma once

#include "screens/shell/BaseAnimationDialog.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Alpha {

class DialogButton;
class KSlicedSprite;
class KSprite;
class KSpriteButton;
class KText;
class StackPanel;

// The standard message dialog: a sliced back, a title, an optional picture, a text,
// optional extra rows and one or two dialog buttons, stacked by a vertical panel. A white
// dialog (no back colour) is 0.9 screen widths wide with dark texts, the title above the
// picture and a grey close button; a coloured one is as wide as its picture plus 32, with
// white texts, the picture above the title and no close button.
class PopupDialog : public BaseAnimationDialog {
public:
    static constexpr float TOP_BOTTON_MARGIN = 20;
    static constexpr float LEFT_RIGHT_MARGIN = 16;

    // Builds and lays out the dialog without showing it and without loading its buttons:
    // the caller loads YesButton (and NoButton), adds rows, calls Sort and hands the dialog
    // to the pool. `openSfx` empty plays the standard opening sound.
    static PopupDialog& Show(const std::string& title, const std::string& text, const std::string& icon,
                             DialogHandler onClose, bool bothButtons,
                             std::optional<platform::Color> backColour = std::nullopt,
                             const std::string& openSfx = {}, bool rowButtons = false);

    // The building step of Show.
    void Load(const std::string& title, const std::string& icon, const std::string& text,
              std::optional<platform::Color> backColour, bool bothButtons);
    using BaseAnimationDialog::Load;
    // Stacks everything, `content` between the text and the buttons, and sizes the back.
    void Sort(const std::vector<KGUI*>& content);
    // Adds the close button once.
    void LoadCloseButton();

    bool IsWhite() const { return _isWhite; }
    bool RowButtons() const { return _rowButtons; }
    // The back's size.
    platform::Vector2 Size() const override;

    StackPanel* Panel = nullptr;
    KSlicedSprite* Back = nullptr;
    KText* Title = nullptr;
    KSprite* Art = nullptr;
    KText* Text = nullptr;
    KSpriteButton* CloseButton = nullptr;
    DialogButton* YesButton = nullptr;
    DialogButton* NoButton = nullptr;

private:
    template <class T>
    T& Part(const std::string& name, platform::SceneObject& parent);

    bool _isWhite = true;
    bool _rowButtons = false;
};

}  // namespace Alpha

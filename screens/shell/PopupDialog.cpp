/*
 * Builds a modal panel from a title, optional art, text and buttons, and works out its size from
 * them. Show creates the object, lets Load make the parts, and then stores the settings that Sort
 * reads. Sort stacks the parts, limits the text widths and fits the background around the result,
 * so it has to run after Load. A dialog without a back colour is the white kind, with a close
 * button and another order of parts. Every button ends in InvokeClosing, each with its own answer.
 */
#include "screens/shell/PopupDialog.hpp"

#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/lower_case.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/StackPanel.hpp"

#include <algorithm>

namespace Alpha {
namespace {

constexpr float WhiteWidthOfScreen = 0.9f;
constexpr float ColouredPanelRise = 21.0f;
constexpr float RowButtonsGap = 10.0f;
constexpr float TitleToCloseGap = 10.0f;

void MoveBy(KGUI& control, platform::Vector3 by) {
    control.transform().SetLocalPosition(control.transform().LocalPosition() + by);
}

// Accepts null because the art is optional; x and y keep the values the layout gave them.
void SetDepth(KGUI* control, float z) {
    if (control != nullptr) {
        const platform::Vector3 at = control->transform().LocalPosition();
        control->transform().SetLocalPosition({at.x, at.y, z});
    }
}

}  // namespace

// Puts each part on the dialog's layer and sorting order, so a part made any other way would have
// to set both itself. The scene object owns the part; the returned reference does not.
template <class T>
T& PopupDialog::Part(const std::string& name, platform::SceneObject& parent) {
    T& part = platform::SceneObject::Create(name, &parent).AddComponent<T>();
    part.Object().SetLayer(LAYER);
    part.SetSortingOrder(ORDER);
    return part;
}

PopupDialog& PopupDialog::Show(const std::string& title, const std::string& text, const std::string& icon,
                               DialogHandler onClose, bool bothButtons, std::optional<platform::Color> backColour,
                               const std::string& openSfx, bool rowButtons) {
    PopupDialog& dialog = platform::SceneObject::Create(title).AddComponent<PopupDialog>();
    dialog.Load(title, icon, text, backColour, bothButtons);
    // Set after Load, which goes by backColour itself; _isWhite and _rowButtons matter only to
    // Sort.
    dialog._isWhite = !backColour.has_value();
    dialog.OnCloseHandler.Add(std::move(onClose));
    // An empty name selects the default opening sound.
    dialog.openSfx = SoundManager::GetClip(openSfx.empty() ? OpenSfx : openSfx);
    dialog.closeSfx = SoundManager::GetClip(CloseSfx);
    dialog._rowButtons = rowButtons;
    return dialog;
}

void PopupDialog::Load(const std::string& title, const std::string& icon, const std::string& text,
                       std::optional<platform::Color> backColour, bool bothButtons) {
    Object().SetLayer(LAYER);
    Back = &Part<KSlicedSprite>("Back", Object());
    Back->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    Back->Load(Atlases::Gameplay, "DialogBack");

    Panel = &Part<StackPanel>("Panel", Back->Object());
    Panel->transform().SetLocalPosition({0, 0, -0.1f});
    Panel->Offset = 40;
    Panel->ZOffset = -0.02f;
    Panel->Load();

    Title = &Part<KText>("Title", Panel->Object());
    Title->FontPath = "Fonts/Stavrel";
    Title->SetFontSize(36);
    Title->SetColor(Palette::AlmostBlack);
    Title->SetText(ToLowerText(title));
    Title->Load();

    // With no icon Art stays null, and Sort tests for that before each use.
    if (!icon.empty()) {
        Art = &Part<KSprite>("Art", Panel->Object());
        Art->Load(Atlases::Dialogs, icon);
    }

    Text = &Part<KText>("Text", Panel->Object());
    Text->FontPath = "Fonts/MyriadPro";
    Text->SetFontSize(30);
    Text->SetColor(Palette::AlmostBlack);
    Text->SetText(text);
    Text->Load();

    // The given colour tints the background, so both texts turn white to stand out, and the panel
    // is raised. Only the other branch makes a close button, which leaves CloseButton null here.
    if (backColour) {
        Title->SetColor(platform::Color::White());
        Text->SetColor(platform::Color::White());
        Back->SetColor(*backColour);
        MoveBy(*Panel, {0, ColouredPanelRise, 0});
    } else {
        Panel->Margin = static_cast<int>(TOP_BOTTON_MARGIN);
        LoadCloseButton();
    }

    // The handlers hold a weak handle, so a press that arrives after the dialog is gone finds null
    // and does nothing.
    const platform::WeakHandle<PopupDialog> self(this);
    YesButton = &Part<DialogButton>("Yes", Panel->Object());
    YesButton->OnPressed.Add([self](KButton&) {
        if (PopupDialog* dialog = self.Get()) {
            dialog->InvokeClosing(DialogResult::Positive);
        }
    });
    if (bothButtons) {
        NoButton = &Part<DialogButton>("No", Panel->Object());
        NoButton->OnPressed.Add([self](KButton&) {
            if (PopupDialog* dialog = self.Get()) {
                dialog->InvokeClosing(DialogResult::Negative);
            }
        });
    }
}

void PopupDialog::LoadCloseButton() {
    // A second call keeps the existing button instead of adding another with its own handler.
    if (CloseButton != nullptr) {
        return;
    }
    // The parent is the background, not the panel, so the button stays out of the stack and Sort
    // positions it by hand.
    CloseButton = &Part<KSpriteButton>("CloseButton", Back->Object());
    CloseButton->CollectionPath = Atlases::Gameplay;
    CloseButton->NormalSpritePath = "CloseButton";
    CloseButton->SetNormalColor(Palette::Gray);
    CloseButton->Load();
    const platform::WeakHandle<PopupDialog> self(this);
    CloseButton->OnPressed.Add([self](KButton&) {
        if (PopupDialog* dialog = self.Get()) {
            dialog->InvokeClosing(dialog->DefaultCloseAnswer);
        }
    });
}

// Clearing the panel first keeps a repeated call from adding parts twice. White dialogs put the
// title above the art, coloured ones the art above the title; then come the text, the caller's
// rows and the buttons.
void PopupDialog::Sort(const std::vector<KGUI*>& content) {
    Panel->Clear();
    float width = 0.0f;
    if (_isWhite) {
        Panel->AddChild(*Title);
        if (Art != nullptr) {
            Panel->AddChild(*Art);
        }
        width = WhiteWidthOfScreen * Help::ScreenSize().x;
    } else {
        if (Art != nullptr) {
            Panel->AddChild(*Art);
        }
        Panel->AddChild(*Title);
        // A coloured dialog takes its width from the art plus a margin on each side, not from the
        // screen.
        width = (Art != nullptr ? Art->Size().x : 0.0f) + 2 * LEFT_RIGHT_MARGIN;
    }
    float titleWidth = 0.8f * width;
    if (CloseButton != nullptr && CloseButton->Object().ActiveSelf()) {
        // A long title wraps before it reaches the close button in the upper right corner; the
        // room is kept on both sides so the title stays centred.
        const float closeLeft = 0.5f * width - 25 - 1.5f * CloseButton->Size().x;
        // The factor 1.5 is the button's own width plus the half that lies left of its centre. For
        // a width of 1000 and a button of 60, closeLeft is 385, so the title gets 750 instead of
        // 800; a button of 40 would leave the 800 in force.
        titleWidth = std::min(titleWidth, 2 * (closeLeft - TitleToCloseGap));
    }
    Title->SetMaxWidth(titleWidth);
    Panel->AddChild(*Text);
    for (KGUI* row : content) {
        Panel->AddChild(*row);
    }
    // With buttons in a row, No stays out of the stack and is placed beside Yes further down.
    if (NoButton != nullptr && !_rowButtons) {
        Panel->AddChild(*NoButton);
    }
    Panel->AddChild(*YesButton);
    // Wrapping changes the height of a text, so both widths are set before the panel is sorted.
    Text->SetMaxWidth(0.85f * width);
    Panel->Sort();

    SetDepth(Title, -4);
    SetDepth(Text, -2);
    SetDepth(Art, -1);

    if (NoButton != nullptr && _rowButtons) {
        NoButton->Object().SetParent(YesButton->Object().Parent(), false);
        NoButton->SetLayer(YesButton->Layer());
        NoButton->SetSortingOrder(YesButton->SortingOrder());
        // Yes is still where the stack put it. For two buttons 200 wide and Yes at x = 0, No goes
        // to -110 and Yes then to 110, which leaves 20 between them. The position has to be read
        // before Yes is moved.
        const platform::Vector3 yes = YesButton->transform().LocalPosition();
        NoButton->transform().SetLocalPosition(
            yes - platform::Vector3{YesButton->Size().x / 2 + RowButtonsGap, 0, 0});
        MoveBy(*YesButton, {NoButton->Size().x / 2 + RowButtonsGap, 0, 0});
    } else if (NoButton != nullptr) {
        MoveBy(*NoButton, {0, -20, 0});
    }

    // Valid only after Panel->Sort, and used for both the close button and the background. With a
    // width of 1000, a panel height of 600 and a button of 60 by 60, the button lands at (415,
    // 250) and the background becomes 1000 by 680.
    const float panelHeight = Panel->Size().y;
    if (CloseButton != nullptr) {
        const platform::Vector2 close = CloseButton->Size();
        CloseButton->transform().SetLocalPosition(
            {0.5f * width - 25 - close.x, 0.5f * panelHeight + 10 - close.y, -0.1f});
    }
    Back->SetSize({width, panelHeight + 80});
}

platform::Vector2 PopupDialog::Size() const {
    // Before Load there is no background, and the size is zero.
    return Back != nullptr ? Back->Size() : platform::Vector2{};
}

}  // namespace Alpha

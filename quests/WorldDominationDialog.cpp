/*
 * Builds the card for conquering the whole world and lets the player share a picture of it. Load()
 * stacks the picture, title, text and share button in a panel, then derives the card's height and
 * the close button's place from the sorted panel. Share() hides the close button, takes a
 * screenshot of part of the card and opens the share sheet when the picture arrives. The opening
 * and the screenshot both finish through callbacks that hold the dialog weakly, as it may be gone
 * by then.
 */
#include "quests/WorldDominationDialog.hpp"

#include "core/LangLibrary.hpp"
#include "framework/core/sharing/Sharing.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Texture.hpp"
#include "quests/card_opening.hpp"
#include "quests/upper_text.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/confetti.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SocialButton.hpp"
#include "ui/controls/share_button.hpp"
#include "ui/controls/StackPanel.hpp"
#include "ui/controls/child_control.hpp"

#include <exception>
#include <string>

namespace Alpha {

WorldDominationDialog& WorldDominationDialog::Show(DialogHandler onClose) {
    WorldDominationDialog& dialog = platform::SceneObject::Create(ObjectName).AddComponent<WorldDominationDialog>();
    dialog.Load();
    // The handler is optional; an empty one is not added to the closing event.
    if (onClose) {
        dialog.OnCloseHandler.Add(std::move(onClose));
    }
    return dialog;
}

// Adds a text to the end of the column, so the order of calls is the order on the card. Needs
// _panel to exist; the text is complete and loaded before it joins, so its size is known when the
// panel is sorted.
KText& WorldDominationDialog::AddText(const char* name, const char* font, int size, const std::string& text,
                                      float maxWidth) {
    platform::SceneObject& object = platform::SceneObject::Create(name);
    object.SetLayer(LAYER);
    KText& label = object.AddComponent<KText>();
    label.FontPath = font;
    label.SetFontSize(size);
    label.SetColor(platform::Color::White());
    label.SetText(text);
    label.SetMaxWidth(maxWidth);
    label.Load();
    _panel->AddChild(label);
    return label;
}

void WorldDominationDialog::Load() {
    // Widths follow the screen: at 640 the card is 576 wide, the title wraps at 518.4 and the text
    // at 489.6.
    const float screen = Help::ScreenSize().x;
    const float width = 0.9f * screen;
    Object().SetLayer(LAYER);

    _back = &AddChildControl<KSlicedSprite>(Object(), "Back", {});
    _back->Object().SetLayer(LAYER);
    _back->SetSortingOrder(ORDER);
    _back->SetColor(Palette::Rate);
    _back->Load(Atlases::Dialogs, "RedBack");
    _back->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);

    _panel = &AddChildControl<StackPanel>(_back->Object(), "Panel", {0.0f, 0.0f, -0.1f});
    _panel->Object().SetLayer(LAYER);
    _panel->SetSortingOrder(ORDER);
    _panel->Margin = 20;
    _panel->Offset = 40;
    _panel->ZOffset = -0.02f;
    _panel->Load();

    // First into the panel, so the picture heads the column.
    platform::SceneObject& artObject = platform::SceneObject::Create("Art");
    artObject.SetLayer(LAYER);
    _art = &artObject.AddComponent<KSprite>();
    _art->Load(Atlases::Dialogs, "WorldDomination");
    _panel->AddChild(*_art);
    _title = &AddText("Title", "Fonts/Stavrel", 55, UpperText(LangLibrary::GetText("Domination.Title")), 0.9f * width);
    _text = &AddText("Text", "Fonts/MyriadPro", 30, LangLibrary::GetText("Domination.Text"), 0.85f * width);

    platform::SceneObject& shareObject = platform::SceneObject::Create("Share");
    shareObject.SetLayer(LAYER);
    _shareButton = &shareObject.AddComponent<SocialButton>();
    LoadShareButton(*_shareButton, DialogButton::SIZE);
    _shareButton->OnPressed.Add([this](KButton&) { Share(); });
    _panel->AddChild(*_shareButton);

    MoveLocal(*_panel, {0.0f, -10.0f, 0.0f});
    // Lays out the column from its children's sizes. The small moves of the title, text, picture
    // and button come after it, as they are corrections to the sorted places, and the card's
    // height needs the panel's final size.
    _panel->Sort();
    MoveLocal(*_title, {0.0f, 20.0f, 0.0f});
    MoveLocal(*_text, {0.0f, 20.0f, 0.0f});
    // 60 units shorter than the column: the picture stands out above the card.
    _back->SetSize({width, _panel->Size().y + 40.0f + 50.0f - 150.0f});
    MoveLocal(*_art, {0.0f, -35.0f, -1.0f});
    MoveLocal(*_panel, {0.0f, 60.0f, 0.0f});
    MoveLocal(*_shareButton, {0.0f, 5.0f, 0.0f});

    _close = &AddChildControl<KSpriteButton>(_back->Object(), "CloseButton", {});
    _close->Object().SetLayer(LAYER);
    _close->SetSortingOrder(ORDER);
    _close->CollectionPath = Atlases::Gameplay;
    _close->NormalSpritePath = "CloseButton";
    _close->Load();
    const platform::Vector2 closeSize = _close->Size();
    // Measured from the button's centre, so it sits further in than the 10 and 5 suggest. On a
    // card 576 wide, a button 60 wide has its centre at 288 - 10 - 60 = 218 and its right edge at
    // 248, 40 inside the card.
    _close->transform().SetLocalPosition(
        {width * 0.5f - 10.0f - closeSize.x, _back->Size().y * 0.5f - 5.0f - closeSize.y, -0.1f});
    _close->OnPressed.Add([this](KButton&) { InvokeClosing(DefaultCloseAnswer); });
    KGUI::Load();
}

// Zero until Load() has made the card; from then on the size depends on the screen and the texts,
// so it is read from the card itself.
platform::Vector2 WorldDominationDialog::Size() const {
    return _back != nullptr ? _back->Size() : platform::Vector2{};
}

void WorldDominationDialog::AnimateIn() {
    const platform::WeakHandle<WorldDominationDialog> self(this);
    RunCardOpening(*_back, [self]() -> platform::SceneObject* {
        WorldDominationDialog* dialog = self.Get();
        if (dialog == nullptr) {
            return nullptr;
        }
        // The burst starts 100 units below the picture's upper edge and 3 units behind it: for a
        // picture 300 high that is 150 - 100 = 50 above its centre.
        const platform::Vector3 at = dialog->_art->transform().Position() +
                                     platform::Vector3{0.0f, dialog->_art->Size().y * 0.5f - 100.0f, 3.0f};
        dialog->_confetti = CreateConfetti(at, LAYER);
        return dialog->_confetti.Get();
    });
    BaseAnimationDialog::AnimateIn();
}

void WorldDominationDialog::Share() {
    SceneController* controller = SceneController::Instance();
    // Checked before anything is hidden, so without a controller the dialog stays as it was.
    if (controller == nullptr) {
        return;
    }
    // Hidden to keep it out of the screenshot; the callback brings it back. The share button shows
    // as waiting for the same time.
    _close->Object().SetActive(false);
    _shareButton->SetWaiting(true);
    const float screen = Help::ScreenSize().x;
    const platform::Vector3 text = _text->transform().Position();
    const platform::Vector3 art = _art->transform().Position();
    const float textHeight = _text->Size().y;
    const float artHeight = _art->Size().y;
    // World positions are used because the shot is cut from the screen. Across, the area is the
    // card less 10 units on either side: at a screen width of 640 the card runs from 32 to 608 and
    // the area from 42 to 598. It begins 30 units below the text.
    _scrRect = {0.05f * screen + 10.0f, text.y - textHeight * 0.5f - 30.0f, 0.9f * screen - 20.0f,
                art.y - text.y + (artHeight - textHeight) * 0.5f + 20.0f};
    const platform::WeakHandle<WorldDominationDialog> self(this);
    controller->TakeScreenshot(ViewType::World, _scrRect, [self](std::shared_ptr<platform::Texture> picture) {
        WorldDominationDialog* dialog = self.Get();
        if (dialog == nullptr) {
            return;
        }
        // Usable again first: a share sheet that cannot open must not leave it stuck.
        dialog->_shareButton->SetWaiting(false);
        dialog->_close->Object().SetActive(true);
        // Without a picture there is nothing to share, and the dialog simply stays open with its
        // buttons back.
        if (picture == nullptr) {
            return;
        }
        try {
            Ostra::Sharing::ShowDialog(dialog->_title->Text(), picture.get(), Ostra::ShareDialogOptions::None, {});
        } catch (const std::exception& error) {
            platform::Log::Error(std::string("WorldDominationDialog: the share sheet did not open (") + error.what() + ")");
        }
    });
}

// The weak handle is empty if the card never opened or the burst has already gone.
void WorldDominationDialog::OnDestroy() {
    // The burst keeps playing in the game's view while the dialog goes.
    if (platform::SceneObject* confetti = _confetti.Get()) {
        confetti->SetLayerRecursively(0);
    }
    BaseAnimationDialog::OnDestroy();
}

}  // namespace Alpha

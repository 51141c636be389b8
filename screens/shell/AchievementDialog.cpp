/*
 * Builds the dialog as a tree of scene objects, animates it and lets the player share a picture of
 * it. Show creates and fills the dialog at once; Build stacks the rows in a panel, measures that
 * panel and only then sizes the background and places the close button. AnimateIn and Share rely
 * on the parts Build made. Work that finishes later, the confetti and the screenshot, goes through
 * weak handles because the dialog may be gone by then.
 */
#include "screens/shell/AchievementDialog.hpp"

#include "core/LangLibrary.hpp"
#include "framework/core/sharing/Sharing.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Texture.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/achievement_texts.hpp"
#include "screens/shell/confetti.hpp"
#include "services/gamecenter/game/Achievement.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/light_plate.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SocialButton.hpp"
#include "ui/controls/StackPanel.hpp"

namespace Alpha {

AchievementDialog& AchievementDialog::Show(const Achievement& achievement, DialogHandler onClose) {
    platform::SceneObject& object = platform::SceneObject::Create(ObjectName);
    AchievementDialog& dialog = object.AddComponent<AchievementDialog>();
    dialog.Build(achievement);
    if (onClose) {
        dialog.OnCloseHandler.Add(std::move(onClose));
    }
    dialog.openSfx = SoundManager::GetClip(OpenSound);
    return dialog;
}

// Makes one text row and appends it to the panel, so `_panel` must exist first and the order of
// the calls decides the order of the rows. Font, size, text and width are set before Load.
KText& AchievementDialog::AddText(const char* name, const char* font, int size, platform::Color color,
                                  const std::string& text, float maxWidth) {
    platform::SceneObject& object = platform::SceneObject::Create(name);
    object.SetLayer(LAYER);
    KText& label = object.AddComponent<KText>();
    label.FontPath = font;
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetText(text);
    label.SetMaxWidth(maxWidth);
    label.Load();
    _panel->AddChild(label);
    return label;
}

void AchievementDialog::Build(const Achievement& achievement) {
    Object().SetLayer(LAYER);
    const float width = 0.9f * Help::ScreenSize().x;
    // On a screen 640 wide the background is 576 and the texts are limited to 489.6.
    const float textWidth = 0.85f * width;
    // Kept because Share sends it later, when the achievement is no longer at hand.
    _caption = AchievementCaption(achievement);

    platform::SceneObject& backObject = platform::SceneObject::Create("Back", &Object());
    backObject.SetLayer(LAYER);
    _back = &backObject.AddComponent<KSlicedSprite>();
    _back->SetSortingOrder(ORDER);
    _back->SetColor(Palette::Rate);
    _back->Load(Atlases::Gameplay, "DialogBack");
    _back->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);

    platform::SceneObject& panelObject = platform::SceneObject::Create("Panel", &backObject);
    panelObject.SetLayer(LAYER);
    panelObject.transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    _panel = &panelObject.AddComponent<StackPanel>();
    _panel->SetSortingOrder(ORDER);
    _panel->Margin = 20;
    _panel->Offset = 40;
    _panel->ZOffset = -0.02f;
    _panel->Load();

    _title = &AddText("Title", "Fonts/Stavrel", 36, platform::Color::White(), LangLibrary::GetText(TitleKey), 0.0f);
    platform::SceneObject& artObject = platform::SceneObject::Create("Art");
    artObject.SetLayer(LAYER);
    _icon = &artObject.AddComponent<KSprite>();
    // The achievement's name doubles as the name of its picture in the atlas.
    _icon->Load(Atlases::Achievements, achievement.Name());
    _panel->AddChild(*_icon);
    _text = &AddText("Text", "Fonts/Stavrel", 30, platform::Color::Black(), _caption, textWidth);
    AddLightPlate(*_text, {14.0f, 3.0f});
    _description = &AddText("Text", "Fonts/MyriadPro", 30, platform::Color::White(),
                            AchievementDescription(achievement), textWidth);

    platform::SceneObject& shareObject = platform::SceneObject::Create("Share");
    shareObject.SetLayer(LAYER);
    _shareButton = &shareObject.AddComponent<SocialButton>();
    _shareButton->FontPath = "Fonts/MyriadPro";
    _shareButton->FontSize = 30;
    _shareButton->SetText(LangLibrary::GetText(ShareKey));
    _shareButton->CollectionPath = Atlases::Gameplay;
    _shareButton->NormalSpritePath = "Rect";
    _shareButton->Load();
    _shareButton->SetSize(DialogButton::SIZE);
    _shareButton->OnPressed.Add([this](KButton&) { Share(); });
    _panel->AddChild(*_shareButton);

    panelObject.transform().SetLocalPosition(panelObject.transform().LocalPosition() + platform::Vector3{0, -10, 0});
    _panel->Sort();
    // The caption and the description stand closer to the rows above them.
    for (KText* row : {_title, _description}) {
        // Applied after Sort, which sets the rows' places.
        row->transform().SetLocalPosition(row->transform().LocalPosition() + platform::Vector3{0, 20, 0});
    }
    // Read once the last row is in and sorted; a panel 500 high gives a background of 590.
    const float panelHeight = _panel->Size().y;
    _back->SetSize({width, panelHeight + 40 + 50});

    platform::SceneObject& closeObject = platform::SceneObject::Create("CloseButton", &backObject);
    closeObject.SetLayer(LAYER);
    _close = &closeObject.AddComponent<KSpriteButton>();
    _close->SetSortingOrder(ORDER);
    _close->CollectionPath = Atlases::Gameplay;
    _close->NormalSpritePath = "CloseButton";
    _close->Load();
    const platform::Vector2 closeSize = _close->Size();
    // Counted from the centre towards the top right corner: with a width of 576, a panel of 500
    // and a 60 by 60 button, x is 288 - 25 - 60 = 203 and y is 250 + 20 - 60 = 210.
    closeObject.transform().SetLocalPosition(
        {width / 2 - 25 - closeSize.x, panelHeight / 2 + 20 - closeSize.y, -0.1f});
    _close->OnPressed.Add([this](KButton&) { InvokeClosing(DefaultCloseAnswer); });
    _isLoaded = true;
}

platform::Vector2 AchievementDialog::Size() const {
    // Zero until Build has made the background.
    return _back != nullptr ? _back->Size() : platform::Vector2{};
}

void AchievementDialog::AnimateIn() {
    BaseAnimationDialog::AnimateIn();
    platform::WeakHandle<AchievementDialog> self(this);
    // The scaling comes first so that the medal stands at its final place when its position is
    // read for the confetti. The confetti starts at the medal's z plus 3 and half a second later
    // moves by -25, to z minus 22, so it passes from behind the medal to in front of it.
    _back->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(1.0f, 0.7f)),
        std::make_unique<ActionCallFunc>([self](IActionTarget*) {
            if (AchievementDialog* dialog = self.Get()) {
                dialog->_confetti = platform::WeakHandle<platform::SceneObject>(
                    CreateConfetti(dialog->_icon->transform().Position() + platform::Vector3{0, 0, 3}, LAYER));
            }
        }),
        std::make_unique<ActionDelay>(0.5f), std::make_unique<ActionCallFunc>([self](IActionTarget*) {
            AchievementDialog* dialog = self.Get();
            if (platform::SceneObject* confetti = dialog != nullptr ? dialog->_confetti.Get() : nullptr) {
                confetti->transform().SetPosition(confetti->transform().Position() + platform::Vector3{0, 0, -25});
            }
        })));
}

void AchievementDialog::Share() {
    // The button waits until the capture answers; each exit that finds the dialog alive clears the
    // wait.
    _shareButton->SetWaiting(true);
    const float screen = Help::ScreenSize().x;
    const platform::Vector3 description = _description->transform().Position();
    const platform::Vector3 picture = _icon->transform().Position();
    const float descriptionHeight = _description->Size().y;
    const float pictureHeight = _icon->Size().y;
    // Frames the medal and the description with 20 units to spare above and below. With the medal
    // at y 100 and 200 high, and the description at -100 and 60 high, the rectangle starts at -100
    // - 30 - 20 = -150 and is 200 + 130 + 40 = 370 high, so it ends at 220. On a screen 640 wide
    // it runs from x 66 to 574.
    _scrRect = {0.1f * screen + 2, description.y - descriptionHeight / 2 - 20, 0.8f * screen - 4,
                (picture.y - description.y) + (pictureHeight + descriptionHeight) / 2 + 40};
    platform::WeakHandle<AchievementDialog> self(this);
    SceneController* controller = SceneController::Instance();
    // No screenshot will come to end the wait, so it ends here.
    if (controller == nullptr) {
        _shareButton->SetWaiting(false);
        return;
    }
    controller->TakeScreenshot(ViewType::World, _scrRect, [self](std::shared_ptr<platform::Texture> picture) {
        AchievementDialog* dialog = self.Get();
        if (dialog == nullptr) {
            return;
        }
        // The button is free again whatever the share sheet does.
        dialog->_shareButton->SetWaiting(false);
        // Without a picture the share sheet is not opened; the button is already free.
        if (picture != nullptr) {
            Ostra::Sharing::ShowDialog(dialog->_caption, picture.get(), Ostra::ShareDialogOptions::None, {});
        }
    });
}

// The confetti handle is empty when the dialog goes before the confetti was made or after it was
// destroyed.
void AchievementDialog::OnDestroy() {
    // The confetti keeps playing in the game's view while the dialog goes.
    if (platform::SceneObject* confetti = _confetti.Get()) {
        confetti->SetLayerRecursively(0);
    }
    BaseAnimationDialog::OnDestroy();
}

}  // namespace Alpha

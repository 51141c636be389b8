/*
 * Builds the red reward card and fills it in one of four ways: region won, world won, scenario won
 * or scenario lost. The public factories go through Create(), which runs Load() to make the shared
 * parts and then sets the icon, caption and text; the world and defeat factories adjust the
 * finished card afterwards. AnimateIn() opens the card and may start a confetti burst, which the
 * dialog tracks through a weak handle until OnDestroy() hands it to another layer.
 */
#include "quests/RewardDialog.hpp"

#include "core/LangLibrary.hpp"
#include "core/money_format.hpp"
#include "platform/engine/SceneObject.hpp"
#include "quests/card_opening.hpp"
#include "quests/upper_text.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/confetti.hpp"
#include "screens/shell/format_text.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/meshes/RectMesh.hpp"

namespace Alpha {
namespace {

// Gives a text the dialog's layer and sorting order so that it draws together with the card. The
// words are left to the caller, as is loading the text when its size is needed at once.
KText& Label(platform::SceneObject& parent, const char* name, platform::Vector3 at, const char* font, int size) {
    KText& label = AddChildControl<KText>(parent, name, at);
    label.Object().SetLayer(Dialog::LAYER);
    label.SetSortingOrder(Dialog::ORDER);
    label.FontPath = font;
    label.SetFontSize(size);
    label.SetColor(platform::Color::White());
    return label;
}

}  // namespace

// Load() has to run first, because it creates the icon, caption and text that are filled here. The
// caption arrives as a language key and is upper-cased, while the text arrives ready to show,
// since the factories differ in how they format it.
RewardDialog& RewardDialog::Create(DialogHandler onClose, const char* icon, const char* captionKey,
                                   const std::string& text) {
    RewardDialog& dialog = platform::SceneObject::Create(ObjectName).AddComponent<RewardDialog>();
    dialog.Load(std::move(onClose));
    dialog._sprite->Load(Atlases::Dialogs, icon);
    dialog._caption->SetText(UpperText(LangLibrary::GetText(captionKey)));
    dialog._text->SetText(text);
    return dialog;
}

RewardDialog& RewardDialog::CreateRegionInvadedReward(int value, DialogHandler onClose) {
    return Create(std::move(onClose), "MoneyBigIcon", "RewardDialog.RegionInvadedCaption",
                  FormatText(LangLibrary::GetText("RewardDialog.RegionInvadedText"), {Help::FormatMoney(value)}));
}

RewardDialog& RewardDialog::CreateWorldInvadedReward(int value, DialogHandler onClose) {
    // The text names the stars it pays where it has a place for them.
    RewardDialog& dialog =
        Create(std::move(onClose), "CoinsBigIcon", "RewardDialog.WorldInvadedCaption",
               FormatText(LangLibrary::GetText("RewardDialog.WorldInvadedText"), {std::to_string(value)}));
    // Shows the amount on the icon as well, so it can be read even when the translated text has no
    // place for it.
    dialog.AddValueTag(value);
    return dialog;
}

RewardDialog& RewardDialog::CreateScenarioWin(DialogHandler onClose) {
    return Create(std::move(onClose), "ScenarioWin", "RewardDialog.RegionInvadedCaption",
                  LangLibrary::GetText("Scenario.Win"));
}

RewardDialog& RewardDialog::CreateScenarioDefeat(DialogHandler onClose) {
    RewardDialog& dialog =
        Create(std::move(onClose), "BattleLost", "Battle.LooseTitle", LangLibrary::GetText("Scenario.Loose"));
    // Load() puts the icon at 620 / 2 - 100 = 210 above the card's centre; the drop of 160 brings
    // this picture to 50.
    MoveLocal(*dialog._sprite, {0.0f, -DEFEAT_DROP, 0.0f});
    dialog._button->SetText(LangLibrary::GetText("Revolution.Result"));
    // Read when the opening asks for the burst, so setting it after Create() is early enough as
    // long as AnimateIn() has not run.
    dialog._playConfetti = false;
    return dialog;
}

void RewardDialog::Load(DialogHandler onClose) {
    KGUI::Load();
    platform::SceneObject& root = Object();
    root.SetLayer(LAYER);

    _back = &AddChildControl<KSlicedSprite>(root, "Back", {});
    _back->Object().SetLayer(LAYER);
    _back->SetSortingOrder(ORDER);
    _back->Load(Atlases::Dialogs, "RedBack");
    _back->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    _back->SetSize(SIZE);

    platform::SceneObject& buttonObject = platform::SceneObject::Create("button", &root);
    buttonObject.SetLayer(LAYER);
    _button = &buttonObject.AddComponent<DialogButton>();
    _button->SetSortingOrder(ORDER);
    _button->Load(LangLibrary::GetText("RewardDialog.TakeReward"), DialogButton::Resource::None, -1, Palette::ButtonsBlue);
    // Keeps the button's lower edge 40 units above the card's lower edge whatever its height: a
    // button 80 high gets y = (80 - 620) / 2 + 40 = -230, so it spans -270 to -190 on a card that
    // ends at -310.
    buttonObject.transform().SetLocalPosition({0.0f, (_button->Size().y - SIZE.y) * 0.5f + 40.0f, -0.2f});
    _button->OnPressed.Add([this](KButton&) { InvokeClosing(DefaultCloseAnswer); });

    _sprite = &AddChildControl<KSprite>(root, "icon", {0.0f, SIZE.y * 0.5f - 100.0f, -0.2f});
    _sprite->Object().SetLayer(LAYER);
    _sprite->SetSortingOrder(ORDER);
    _caption = &Label(root, "caption", {0.0f, 0.0f, -4.0f}, "Fonts/Stavrel", 40);
    _text = &Label(root, "text", {0.0f, -95.0f, -2.0f}, "Fonts/MyriadPro", 26);
    _text->SetMaxWidth(0.8f * SIZE.x);
    // An empty handler is not added, so the closing event does not hold one that cannot be called.
    if (onClose) {
        OnCloseHandler.Add(std::move(onClose));
    }
}

// The tag is built around its number: the text is set and loaded first because its size, plus 50
// across and 40 down, becomes the size of the green rectangle. It hangs on the icon, so it moves
// with it.
void RewardDialog::AddValueTag(int value) {
    platform::SceneObject& rect = platform::SceneObject::Create("rect");
    KText& text = Label(rect, "text", {0.0f, 0.0f, -0.1f}, "Fonts/Stavrel", 30);
    text.SetColor(platform::Color::Black());
    text.SetText(std::to_string(value));
    text.Load();
    RectMesh& tag = rect.AddComponent<RectMesh>();
    tag.SetSortingOrder(ORDER);
    tag.Build(text.Size() + platform::Vector2{50.0f, 40.0f}, Palette::MoneyGreen);
    rect.SetLayerRecursively(LAYER);
    rect.SetParent(&_sprite->Object(), false);
    rect.transform().SetLocalPosition({100.0f, 40.0f, 0.1f});
    rect.transform().SetLocalEulerAngles({0.0f, 0.0f, -30.0f});
}

void RewardDialog::AnimateIn() {
    // The opening calls back later, when the dialog may already be gone; the weak handle turns
    // that case into "no confetti".
    const platform::WeakHandle<RewardDialog> self(this);
    RunCardOpening(*_back, [self]() -> platform::SceneObject* {
        RewardDialog* dialog = self.Get();
        if (dialog == nullptr || !dialog->_playConfetti) {
            return nullptr;
        }
        // Three units farther from the camera than the icon, so the burst comes from behind it.
        dialog->_confetti = CreateConfetti(dialog->_sprite->transform().Position() + platform::Vector3{0, 0, 3}, LAYER);
        return dialog->_confetti.Get();
    });
    BaseAnimationDialog::AnimateIn();
}

// The handle is empty when no burst was made or when it has already ended, and then there is
// nothing to move.
void RewardDialog::OnDestroy() {
    // The burst keeps playing in the game's view while the dialog goes.
    if (platform::SceneObject* confetti = _confetti.Get()) {
        confetti->SetLayerRecursively(0);
    }
    BaseAnimationDialog::OnDestroy();
}

}  // namespace Alpha

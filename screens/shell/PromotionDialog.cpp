/*
 * Builds the frame shared by promotion dialogs and makes loose widgets for them to fill it with.
 * Load creates the background first, because its sprite gives the dialog size from which the close
 * button is placed and action buttons later take their width. The caption ribbon and its label sit
 * in front of the background, and the label, buttons and text lines share one skew so that they
 * slant alike.
 */
#include "screens/shell/PromotionDialog.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSkewedSimpleButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/text/TextLabelEx.hpp"

namespace Alpha {
namespace {

// The caption ribbon's yellow (255, 235, 4).
constexpr platform::Color CaptionYellow{1.0f, 0.9215686f, 0.0156863f, 1.0f};

}  // namespace

void PromotionDialog::Load() {
    _isLoaded = true;
    Object().SetLayer(LAYER);

    platform::SceneObject& backObject = platform::SceneObject::Create("Background", &Object());
    backObject.SetLayer(LAYER);
    _back = &backObject.AddComponent<KSprite>();
    _back->Load(Atlases::PromotionDialogs, "back");
    const platform::Vector2 back = _back->Size();
    // Must precede the close button's placement, which reads the size back: a background 620 wide
    // gives a dialog 600 wide.
    SetSize({back.x - 20, back.y});
    const platform::Vector2 size = Size();

    platform::SceneObject& closeObject = platform::SceneObject::Create("CloseButton", &Object());
    closeObject.SetLayer(LAYER);
    _close = &closeObject.AddComponent<KSpriteButton>();
    _close->SetNormalColor(platform::Color::Black());
    _close->SetPressedColor(platform::Color::White());
    _close->CollectionPath = Atlases::Gameplay;
    _close->NormalSpritePath = "CloseButton";
    _close->Load();
    const platform::Vector2 close = _close->Size();
    // With a 600 by 800 dialog and a 40 by 40 button this is (260, 355).
    closeObject.transform().SetLocalPosition({size.x / 2 - close.x, size.y / 2 - 5 - close.y, -0.2f});
    _close->OnPressed.Add([this](KButton&) { InvokeClosing(DefaultCloseAnswer); });

    platform::SceneObject& captionObject = platform::SceneObject::Create("caption", &Object());
    captionObject.SetLayer(LAYER);
    captionObject.transform().SetLocalPosition({0.0f, 0.0f, -0.2f});
    _caption = &captionObject.AddComponent<KSprite>();
    _caption->SetColor(CaptionYellow);
    _caption->Load(Atlases::PromotionDialogs, "capture");

    platform::SceneObject& textObject = platform::SceneObject::Create("captionText", &captionObject);
    textObject.SetLayer(LAYER);
    // Relative to the ribbon, not the dialog, so the text moves with the ribbon.
    textObject.transform().SetLocalPosition({0.0f, 3.0f, -4.0f});
    _captionLabel = &textObject.AddComponent<TextLabelEx>();
    _captionLabel->Skew = Skew;
    _captionLabel->SetFont(platform::Engine::Get().Resources().Load<platform::DynamicFont>("Fonts/Stavrel"));
    _captionLabel->SetFontSize(40);
    _captionLabel->SetColor(platform::Color::Black());
    // Starts blank; a dialog sets its own caption through CaptionLabel().
    _captionLabel->SetText("");
}

// Call after Load, which sets the size read here: a 600 wide dialog gives a 420 by 70 button. The
// caller still sets the text, loads the button and parents it.
platform::SceneObject& PromotionDialog::CreateSkewedButton() {
    platform::SceneObject& object = platform::SceneObject::Create("Button");
    object.SetLayer(LAYER);
    KSkewedSimpleButton& button = object.AddComponent<KSkewedSimpleButton>();
    button.SetSize({0.7f * Size().x, 70.0f});
    button.SetSkew(Skew);
    button.FontPath = "Fonts/MyriadPro";
    button.FontSize = 30;
    button.TextColor = platform::Color::Black();
    return object;
}

// Only the layer and skew are set; font, size, colour and text are left to the caller.
platform::SceneObject& PromotionDialog::CreateSkewedTextLabel() {
    platform::SceneObject& object = platform::SceneObject::Create("text");
    object.SetLayer(LAYER);
    object.AddComponent<TextLabelEx>().Skew = Skew;
    return object;
}

}  // namespace Alpha

/*
 * Builds the like offer and plays out what follows a press on its button. Load lays out the
 * caption, the face-down card, the bonus text and the button, and registers the close handler.
 * OnLike records the like and unlocks the card, then starts the flip, the confetti and the
 * self-close timer; ShowCardFace takes over when the flip-out ends. The delayed callbacks hold
 * weak handles, because the dialog can be closed and destroyed before they run.
 */
#include "screens/shell/LikeItDialog.hpp"

#include "core/LangLibrary.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "screens/shell/ICardViews.hpp"
#include "screens/shell/confetti.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSkewedSimpleButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/text/TextLabelEx.hpp"

#include <cctype>

namespace Alpha {
namespace {

// Latin letters only: the caption's languages write their capitals with them.
std::string Upper(std::string text) {
    for (char& c : text) {
        // The cast matters for accented text: where char is signed, a UTF-8 byte above 127 is
        // negative, and passing that to toupper is undefined.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

LikeItDialog& LikeItDialog::Create(DialogHandler onClose) {
    platform::SceneObject& object = platform::SceneObject::Create(ObjectName);
    LikeItDialog& dialog = object.AddComponent<LikeItDialog>();
    dialog.Load();
    // Added after Load has registered the dialog's own handler, so the offer is already marked
    // dismissed when `onClose` runs.
    if (onClose) {
        dialog.OnCloseHandler.Add(std::move(onClose));
    }
    return dialog;
}

void LikeItDialog::Load() {
    PromotionDialog::Load();
    const platform::Vector2 size = Size();
    Caption()->SetColor(Palette::ButtonsBlue);
    CaptionLabel()->SetText(Upper(LangLibrary::GetText(CaptionKey)));

    platform::SceneObject& cardObject = platform::SceneObject::Create("card", &Object());
    cardObject.SetLayer(LAYER);
    // Card and button are placed by fractions of the dialog's height: at a height of 600 the card
    // sits at 150 and the button at -180.
    cardObject.transform().SetLocalPosition({0.0f, 0.25f * size.y, -0.1f});
    _card = &cardObject.AddComponent<KSprite>();
    _card->Load(Atlases::Cards, "Back");

    platform::SceneObject& dogObject = platform::SceneObject::Create("dog", &Object());
    dogObject.SetLayer(LAYER);
    dogObject.transform().SetLocalPosition({-160.0f, 28.0f, -0.1f});
    dogObject.AddComponent<KSprite>().Load(Atlases::PromotionDialogs, "dog");

    platform::SceneObject& bonus = CreateSkewedTextLabel();
    bonus.SetParent(&Object(), false);
    bonus.transform().SetLocalPosition({0.0f, -105.0f, -4.0f});
    TextLabelEx& bonusLabel = *bonus.GetComponent<TextLabelEx>();
    bonusLabel.SetFont(platform::Engine::Get().Resources().Load<platform::DynamicFont>("Fonts/Stavrel"));
    bonusLabel.SetFontSize(30);
    bonusLabel.SetColor(platform::Color::White());
    bonusLabel.SetText(LangLibrary::GetText(BonusKey));

    platform::SceneObject& buttonObject = CreateSkewedButton();
    buttonObject.SetParent(&Object(), false);
    buttonObject.transform().SetLocalPosition({0.0f, -0.3f * size.y, -0.1f});
    _button = buttonObject.GetComponent<KSkewedSimpleButton>();
    _button->SetSize({0.7f * size.x, 85.0f});
    _button->SetNormalColor(Palette::Facebook);
    _button->Load();
    platform::SceneObject& logo = platform::SceneObject::Create("fb", &buttonObject);
    logo.SetLayer(LAYER);
    logo.transform().SetLocalPosition({26.0f, -7.5f, -0.1f});
    logo.AddComponent<KSprite>().Load(Atlases::PromotionDialogs, "fbLogo");
    // A plain `this` will do here, as the button hangs under the dialog's own object and goes with
    // it.
    _button->OnPressed.Add([this](KButton&) { OnLike(); });

    // Whatever the answer: the offer is not made again in this game, and a close that came
    // first takes the self-close timer with it.
    OnCloseHandler.Add([this](DialogResult) {
        // Set only between a like and the end of its delay. The timer's callback empties it before
        // closing, so a close by the timer does not try to stop the sequence that is running it.
        if (_closeTimer) {
            StopAction(*_closeTimer);
            _closeTimer.reset();
        }
        // With no game running there is nothing to mark, and the close goes on.
        if (GameSession* session = GameSession::Current()) {
            session->LikeItOfferDismissed = true;
        }
    });
}

void LikeItDialog::OnLike() {
    // One like per dialog: a repeated press must not start a second flip, burst or timer.
    if (_liked) {
        return;
    }
    Player::RealPlayer().SetIsApplicationLiked(true);
    // The card list is indexed by the enum's value, so its order must follow CardType.
    const CardData& like = CardsLibrary::Cards()[static_cast<std::size_t>(CardType::Like)];
    if (like.Locked()) {
        like.Unlock();
    }
    _liked = true;

    platform::WeakHandle<LikeItDialog> self(this);
    // The face is brought in only when the back has finished its half-second flip-out, so the two
    // are not seen together.
    Animations::VerticalFlipOut(*_card, 0.5f, std::nullopt, [self] {
        if (LikeItDialog* dialog = self.Get()) {
            dialog->ShowCardFace();
        }
    });
    _confetti = platform::WeakHandle<platform::SceneObject>(
        CreateConfetti(Help::ScreenCenter() + platform::Vector3{0.0f, 400.0f, -10.0f}, LAYER));
    _button->SetState(KButton::States::Disabled());
    // The like is already recorded and the card unlocked by now, so a missing opener costs only
    // the page: the dialog still closes by its timer.
    if (s_openMakersPage) {
        s_openMakersPage();
    } else {
        platform::Log::Error("LikeItDialog: the makers' page is not built yet");
    }
    // The player may close the dialog during the delay; that close should answer Positive as well,
    // since the like already counts.
    DefaultCloseAnswer = DialogResult::Positive;
    // Kept in a member as well as run, so that the close handler can stop it.
    _closeTimer = std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(CloseDelay),
                                                   std::make_unique<ActionCallFunc>([self](IActionTarget*) {
                                                       if (LikeItDialog* dialog = self.Get()) {
                                                           dialog->_closeTimer.reset();
                                                           dialog->InvokeClosing(DialogResult::Positive);
                                                       }
                                                   }));
    RunAction(_closeTimer);
}

void LikeItDialog::ShowCardFace() {
    ICardViews* views = ICardViews::Installed();
    if (views == nullptr) {
        platform::Log::Error("LikeItDialog: no card views are installed; the card stays face down");
        // The flip-out has turned the back away, so it is turned in again at once; otherwise the
        // card's place would stay empty.
        Animations::VerticalFlipIn(*_card, 0.0f);
        return;
    }
    KGUI& view = views->CreateView(CardType::Like, false, true, LAYER, false, false);
    // CreateView makes a root object near the screen centre. It is moved under the card's parent,
    // so it belongs to the dialog, and then takes the back's exact place.
    view.Object().SetParent(_card->Object().Parent(), false);
    view.transform().SetLocalPosition(_card->transform().LocalPosition());
    Animations::VerticalFlipIn(view, 0.0f, {}, 1.0f);
}

void LikeItDialog::OnDestroy() {
    // The burst keeps playing in the game's view while the dialog goes.
    if (platform::SceneObject* confetti = _confetti.Get()) {
        // The handle is empty when the player never liked or the burst is already gone, and then
        // nothing needs moving.
        confetti->SetLayer(0);
    }
    PromotionDialog::OnDestroy();
}

}  // namespace Alpha

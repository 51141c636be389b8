/*
 * Builds a tile that pays game money for a watched video. Awake creates the controls, Load sizes
 * the button and UpdateView places the texts and icons. A press runs ShowAd, which locks the tile
 * and waits for the ad helper's answer; that answer becomes Accepted or Rejected, and
 * OnOfferResult pays before passing the result to the base class.
 */
#include "cards/market/RewardedVideoOffer.hpp"

#include "core/GameConst.hpp"
#include "core/money_format.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/AdHelper.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSimpleButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

RewardedVideoOffer& RewardedVideoOffer::Create(platform::Vector2 size) {
    platform::SceneObject& object = platform::SceneObject::Create("RewardedVideoOffer");
    RewardedVideoOffer& offer = object.AddComponent<RewardedVideoOffer>();
    object.SetName("Rewarded Video");
    offer.SetSize(size);
    offer.Load();
    return offer;
}

// The base call builds the shared time format. The controls must exist before Load, which uses the
// button and the text without checking them.
void RewardedVideoOffer::Awake() {
    GameOffer::Awake();
    _button = &AddChildControl<KSimpleButton>(Object(), "Back", {});
    _button->SetNormalColor(Palette::MoneyGreen);
    _button->Load();
    _icon1 = &AddChildControl<KSprite>(Object(), "Icon", {});
    _icon1->Load(Atlases::Gameplay, "AdIconBig");
    _icon1->SetColor(Palette::VungleGreen);
    _icon2 = &AddChildControl<KSprite>(Object(), "Icon", {});
    _icon2->Load(Atlases::Gameplay, "MoneyToBuy");
    _txt = &AddChildControl<KText>(Object(), "Text", {});
    _txt->FontPath = "Fonts/Stavrel";
    _txt->SetFontSize(44);
    _txt->SetColor(platform::Color::Black());
    _txt->Load();
    const platform::WeakHandle<RewardedVideoOffer> self(this);
    _button->OnPressed.Add([self](KButton&) {
        if (RewardedVideoOffer* offer = self.Get()) {
            offer->ShowAd();
        }
    });
}

void RewardedVideoOffer::Load() {
    // The default has to be in place before the button copies the tile's size on the next step.
    if (Size().x == 0 && Size().y == 0) {
        SetSize(OfferDefaultSize());
    }
    _button->SetSize(Size());
    KGUI::Load();
    UpdateView();
}

void RewardedVideoOffer::ShowAd() {
    OnBeforeAccepting();
    // The video can outlast the tile, for instance when the market closes meanwhile; the handle is
    // then empty and the answer is dropped, with no money paid.
    const platform::WeakHandle<RewardedVideoOffer> self(this);
    AdHelper::ShowRewardedVideo([self](bool watched) {
        if (RewardedVideoOffer* offer = self.Get()) {
            offer->OnOfferResult(watched ? GameOfferResultCode::Accepted : GameOfferResultCode::Rejected);
        }
    });
}

void RewardedVideoOffer::OnOfferResult(GameOfferResultCode result) {
    // The money is added before the base class raises OfferResult, so listeners read the new sum.
    // Without a running session nothing is paid, yet Accepted is still reported.
    if (result == GameOfferResultCode::Accepted) {
        if (GameSession* session = GameSession::Current()) {
            session->SetMoney(session->Money() + GameConst::VUNGLE_BONUS);
        }
    }
    GameOffer::OnOfferResult(result);
}

void RewardedVideoOffer::LockInterface() {
    _button->SetState(ButtonStates::Disabled());
}

// The base class calls this after Accepted and Rejected, but not after Timeout.
void RewardedVideoOffer::UnlockInterface() {
    _button->SetState(ButtonStates::Normal());
}

void RewardedVideoOffer::UpdateView() {
    _txt->SetText("+" + Help::FormatMoney(GameConst::VUNGLE_BONUS));
    _txt->transform().SetLocalPosition({-10, 0, -0.1f});
    // The text must be set first, as its width decides where the icons go. A text 200 wide gives a
    // = 100 + 80 = 180, so the icons sit at x = -180 and 180 and move outwards as the sum gets
    // longer.
    const float a = _txt->Size().x * 0.5f + 80;
    _icon1->transform().SetLocalPosition({-a, 0, -0.1f});
    _icon2->transform().SetLocalPosition({a, 0, -0.1f});
}

int RewardedVideoOffer::Layer() const {
    return Object().Layer();
}

void RewardedVideoOffer::SetLayer(int layer) {
    Object().SetLayerRecursively(layer);
}

}  // namespace Alpha

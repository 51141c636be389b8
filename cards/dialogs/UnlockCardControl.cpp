/*
 * Builds the page's parts as children and turns each press into a DialogResult for the handlers in
 * ClosePressed. Load makes the background first, because everything except the lower banner hangs
 * from it, and then calls CreateMoreCardsButton, which moves that background together with all it
 * carries. Button callbacks hold a weak handle to the page and do nothing to it once it is gone.
 * The page neither closes itself nor unlocks anything; what follows a result is up to the
 * handlers.
 */
#include "cards/dialogs/UnlockCardControl.hpp"

#include "battle/views/CardView.hpp"
#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionRepeatForever.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogButton.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/meshes/RadialRaysMesh.hpp"

namespace Alpha {
namespace {

// Shared centre of the rays and the card, measured from the middle of the background, so moving it
// keeps the two together.
constexpr platform::Vector3 RaysAt{0, 90, -0.1f};
constexpr platform::Color RaysYellow{1.0f, 0.92f, 0.016f};
constexpr const char* Jingle = "Audio/SFX/one_card_jingle";

// Puts the part on the dialog layer before the caller loads it. Parts not made through here, such
// as the rays, must have their layer set by hand.
template <class T>
T& Part(platform::SceneObject& parent, const char* name, platform::Vector3 local = {}) {
    T& part = AddChildControl<T>(parent, name, local);
    part.Object().SetLayer(Dialog::LAYER);
    return part;
}

}  // namespace

void UnlockCardControl::Load() {
    throw platform::NotSupportedError("Loading UnlockCardControl without parameters doesn't supported!");
}

void UnlockCardControl::Report(DialogResult result) {
    // Walks a copy of the list, so a handler may add or remove entries, or destroy the page,
    // without breaking the loop. Empty handlers are skipped because calling an empty std::function
    // throws.
    for (const DialogHandler& handler : std::vector<DialogHandler>(ClosePressed)) {
        if (handler) {
            handler(result);
        }
    }
}

// Only names the answer and does not go through Report, so ClosePressed stays silent; the caller
// has to act on the returned value.
DialogResult UnlockCardControl::OnBackButtonPressed() {
    return DialogResult::Cancel;
}

// The resource travels as an int because the header only forward-declares DialogButton and cannot
// name its nested Resource enum; it is cast back here. Both buy buttons report the same Positive,
// so a handler cannot tell from the result which currency was chosen.
DialogButton& UnlockCardControl::BuyButton(const char* name, const std::string& label, int resource, int price,
                                           float y) {
    DialogButton& button = Part<DialogButton>(_back->Object(), name, {0, y, -0.2f});
    button.Load(label, static_cast<DialogButton::Resource>(resource), price);
    const platform::WeakHandle<UnlockCardControl> self(this);
    button.OnPressed.Add([self](KButton&) {
        if (SoundManager* sounds = SoundManager::Instance()) {
            sounds->PlaySfx(Jingle);
        }
        if (UnlockCardControl* page = self.Get()) {
            page->Report(DialogResult::Positive);
        }
    });
    return button;
}

void UnlockCardControl::Load(const Faction& faction) {
    KGUI::Load();
    Object().SetLayer(Dialog::LAYER);
    _back = &Part<KSlicedSprite>(Object(), "Background");
    _back->SetBorder(0.3f, 0.3f, 0.3f, 0.3f);
    _back->Load(Atlases::Dialogs, "RedBack");
    _back->SetSize(PageSize);
    SetSize(PageSize);

    _close = &Part<KSpriteButton>(_back->Object(), "CloseButton");
    _close->CollectionPath = Atlases::Gameplay;
    _close->NormalSpritePath = "CloseButton";
    _close->SetNormalColor(platform::Color::Black());
    _close->SetPressedColor(platform::Color::White());
    _close->Load();
    const platform::Vector2 close = _close->Size();
    // The button's size is read after Load, once its sprite path has been set. Half the page is
    // 266 by 330, so a 60 by 60 button would land at x 206 and y 265.
    _close->transform().SetLocalPosition(
        {0.5f * PageSize.x - close.x, 0.5f * PageSize.y - 5 - close.y, -0.2f});
    const platform::WeakHandle<UnlockCardControl> self(this);
    _close->OnPressed.Add([self](KButton&) {
        if (UnlockCardControl* page = self.Get()) {
            page->Report(DialogResult::Cancel);
        }
    });

    _rays = &RadialRaysMesh::Create();
    _rays->Object().SetParent(&_back->Object(), false);
    _rays->Object().SetLayer(Dialog::LAYER);
    _rays->transform().SetLocalPosition(RaysAt);
    // Half of the 532 page width gives 266, so the rays reach from the centre line to the side
    // edges.
    _rays->SetRayLenght(0.5f * PageSize.x);
    _rays->SetGradientShift(0.35f);
    _rays->SetColor(RaysYellow);
    _rays->Load();
    _rays->SetActionsLocalMode(true);
    // Each pass turns the rays by a further -90 about z in 2.5 seconds, so a full turn takes four
    // passes, or 10 seconds.
    _rays->RunAction(std::make_shared<ActionRepeatForever>(
        std::make_unique<ActionRotateBy>(platform::Vector3{0, 0, -90}, 2.5f)));

    // Sits at z -0.2, a step of -0.1 from the rays, which keeps the card in front of them.
    _card = &Part<CardView>(_back->Object(), "card", RaysAt + platform::Vector3{0, 0, -0.1f});
    _card->Load(faction, true);
    _card->SetLayer(Dialog::LAYER);

    KText& caption = Part<KText>(_back->Object(), "captionText", {0, -60, -0.2f});
    caption.FontPath = "Fonts/Stavrel";
    caption.SetFontSize(30);
    caption.SetColor(platform::Color::White());
    caption.SetText(LangLibrary::GetText("UnlockCardDialog.Text"));
    caption.Load();

    _moneyButton = &BuyButton("UnlockForMoney", "", static_cast<int>(DialogButton::Resource::Money),
                              GameConst::CARD_UNLOCK_MONEY_COST(), -260);
    _coinsButton = &BuyButton("UnlockForStars", LangLibrary::GetText("UnlockCardDialog.Unlock"),
                              static_cast<int>(DialogButton::Resource::Stars), GameConst::CARD_UNLOCK_STARS_COST, -170);
    // Both buttons are loaded by now, so the money button's size is final and the coins button, 90
    // units above it, can match it.
    _coinsButton->SetSize(_moneyButton->Size());
    CreateMoreCardsButton();
}

// Needs the finished background: raising it by 90 lifts the card, texts and buy buttons with it.
// The banner is a child of the page itself, so it does not move along and stays at y -340, which
// is half of 660 plus 10 below the centre. At 557 wide it is 25 wider than the page.
void UnlockCardControl::CreateMoreCardsButton() {
    _back->transform().SetLocalPosition({0, 90, 0});
    _moreCards = &Part<KSlicedButtonEx>(Object(), "moreCards", {0, -0.5f * PageSize.y - 10, -0.05f});
    _moreCards->CollectionPath = Atlases::Dialogs;
    _moreCards->NormalSpritePath = "moreCardsBanner";
    _moreCards->FontPath = "Fonts/Stavrel";
    _moreCards->FontSize = 42;
    _moreCards->TextColor = Palette::AlmostBlack;
    _moreCards->TextOffsetY = -75;
    _moreCards->SetText(LangLibrary::GetText("Cards.GetMore"));
    _moreCards->SetBorderTop(0.98f);
    _moreCards->SetBorderBottom(0);
    _moreCards->Load();
    _moreCards->SetSize({557, 230});
    const platform::WeakHandle<UnlockCardControl> self(this);
    _moreCards->OnPressed.Add([self](KButton&) {
        if (UnlockCardControl* page = self.Get()) {
            page->Report(DialogResult::Negative);
        }
    });
}

}  // namespace Alpha

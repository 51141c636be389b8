/*
 * Builds a tile that sells a numbered bundle of card packs, then grants the packs once its button
 * reports a press. Create adds the component and sizes it before loading, because Load lays out
 * the background and icon from that size. A press leads to BuyCards, which wraps the profile
 * change between the base class's before-accepting step and its result. When stars are short the
 * button takes another route, sending the open market to its Goods page.
 */
#include "cards/market/CardsBundleOffer.hpp"

#include "cards/market/BlackMarketDialog.hpp"
#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/format_text.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <string>

namespace Alpha {
namespace {

KText& Label(platform::SceneObject& parent, const char* name, int size, const std::string& text) {
    KText& label = AddChildControl<KText>(parent, name, {});
    label.FontPath = "Fonts/Stavrel";
    label.SetFontSize(size);
    label.SetColor(platform::Color::White());
    label.SetText(text);
    label.Load();
    return label;
}

// A text of blanks alone gives an empty string, since find_first_not_of then returns npos, which
// substr would reject by throwing.
std::string TrimmedStart(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

CardsBundleOffer& CardsBundleOffer::Create(platform::Vector2 size, int number, platform::Color backColor) {
    platform::SceneObject& object = platform::SceneObject::Create("CardsBundle");
    CardsBundleOffer& offer = object.AddComponent<CardsBundleOffer>();
    object.SetName("Cards Bundle");
    offer.SetSize(size);
    offer.Load(number, backColor);
    return offer;
}

void CardsBundleOffer::Load() {
    throw platform::NotSupportedError("BlackMarketDialog: Loading without parameters is not supported!");
}

void CardsBundleOffer::Load(int number, platform::Color backColor) {
    _number = number;
    const platform::Vector2 size = Size();
    _back = &AddChildControl<KSlicedSprite>(Object(), "Back", {});
    _back->SetBorder(0.3f, 0.3f, 0.3f, 0.3f);
    _back->Load(Atlases::Dialogs, "Rect");
    _back->SetSize(size);
    _back->SetColor(backColor);

    _icon = &AddChildControl<KSprite>(_back->Object(), "Icon", {});
    _icon->Load(Atlases::Dialogs, "cardsBundle" + std::to_string(number));
    // The height moves the icon down: a tile 145 high puts it at y = 0.5 - 72.5 = -72.
    _icon->transform().SetLocalPosition({-160, 0.5f - size.y * 0.5f, -0.1f});

    // Shows cards, not packs: bundle 3 holds 6 packs of ten, so it reads 60.
    _counter = &Label(_back->Object(), "Counter", 60,
                      std::to_string(GameConst::GetCardsPacksInBundle(number) * GameConst::CARDS_BUNDLE_SIZE));
    // The count has its own larger label, so the placeholder is filled with nothing and the blank
    // left in front is trimmed.
    _txt = &Label(_back->Object(), "Text", 36,
                  TrimmedStart(FormatText(LangLibrary::GetText("UnlockCardDialog.CardsMany"), {""})));
    // Each label is shifted by half the other's width, so the pair stays balanced however long the
    // translation is. With a counter 60 wide and a text 200 wide, the counter goes to x = -100 +
    // 110 = 10 and the text to x = 30 + 130 = 160. The widths can be read here because Label has
    // already set and loaded the texts.
    const float textWidth = _txt->Size().x;
    const float counterWidth = _counter->Size().x;
    _counter->transform().SetLocalPosition({-textWidth * 0.5f + 110, 41, -4});
    _txt->transform().SetLocalPosition({counterWidth * 0.5f + 130, 35, -4});

    _button = &AddChildControl<DialogButton>(_back->Object(), "Button", {120, -30, -1});
    _button->Load("", DialogButton::Resource::Stars, GameConst::GetCardsBundleCost(number));
    _button->SetSize({260, 76});
    _button->NotEnoughStartsAction = [] {
        if (BlackMarketDialog* market = BlackMarketDialog::Instance()) {
            market->SwitchTo(BlackMarketPages::Goods);
        }
    };
    // The weak handle turns a press that arrives after the tile is gone into a no-op.
    const platform::WeakHandle<CardsBundleOffer> self(this);
    _button->OnPressed.Add([self](KButton&) {
        if (CardsBundleOffer* offer = self.Get()) {
            offer->BuyCards(offer->_number);
        }
    });
    if (Size().x == 0 && Size().y == 0) {
        SetSize(OfferDefaultSize());
    }
    KGUI::Load();
}

// Takes no stars itself, so a direct call grants the packs for free. The packs add to those still
// unopened: 2 waiting plus bundle 2 makes 5. The profile is updated before the result is raised,
// so listeners already see the new count.
void CardsBundleOffer::BuyCards(int number) {
    OnBeforeAccepting();
    Player& player = Player::RealPlayer();
    player.SetCardPacks(player.CardPacks() + GameConst::GetCardsPacksInBundle(number));
    OnOfferResult(GameOfferResultCode::Accepted);
}

void CardsBundleOffer::LockInterface() {
    // The button exists only after Load, so locking an unloaded tile does nothing.
    if (_button != nullptr) {
        _button->SetState(ButtonStates::Disabled());
    }
}

void CardsBundleOffer::UnlockInterface() {
    if (_button != nullptr) {
        _button->SetState(ButtonStates::Normal());
    }
}

int CardsBundleOffer::Layer() const {
    return Object().Layer();
}

void CardsBundleOffer::SetLayer(int layer) {
    Object().SetLayerRecursively(layer);
}

}  // namespace Alpha

/*
 * Runs the market dialog: a dealer picture on top, one of four pages below it and two tabs hanging
 * from the panel. Load builds the parts and opens the first page; from then on SwitchTo makes the
 * page changes, hiding the old page and showing the new one when that has ended. The current page
 * id and the selected tab are separate, so the waiting and alert pages can return to the tab they
 * came from. The size changes at once, while Update lets the panel, dealer and close button glide
 * to it. Offers reach the dialog through the static Instance, which may be null.
 */
#include "cards/market/BlackMarketDialog.hpp"

#include "battle/views/action_steps.hpp"
#include "cards/market/BlackMarketAlertPage.hpp"
#include "cards/market/BlackMarketCardsPage.hpp"
#include "cards/market/BlackMarketWaitingPage.hpp"
#include "cards/market/CardsBundleOffer.hpp"
#include "cards/market/IMarketHost.hpp"
#include "core/LangLibrary.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "services/analytics/AnalyticsHelper.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <cmath>

namespace Alpha {
namespace {

using platform::Vector3;

// The pages lie edge to edge, so four bundles make 740 and a video tile brings that to 870.
constexpr float TileHeight = 185;
constexpr float VideoTileHeight = 130;
constexpr float TabHeight = 80;
// The selected tab hangs this much lower than the other.
constexpr float TabDrop = 14;
// The panel reaches this far beyond the pages above and below.
constexpr float PanelRim = 20;
// The tabs hang further below the pages than the rim reaches above the dealer: everything is
// drawn this much higher, so that the panel and its tabs stand centred on the screen
// together. The Cards page with the video tile then keeps its selected tab on a phone's
// screen instead of cutting it off at the lower edge.
constexpr float Lift = (TabHeight - PanelRim) * 0.5f;

// Every part starts at the dialog's origin on the dialog's layer; UpdateView,
// UpdateDisplayedHeight and MoveTabs place them later.
template <class T>
T& Part(platform::SceneObject& parent, const char* name) {
    T& part = AddChildControl<T>(parent, name, {});
    part.Object().SetLayer(Dialog::LAYER);
    return part;
}

void SetTabColors(KSlicedButton& tab, platform::Color back, platform::Color label) {
    tab.SetColor(back);
    tab.SetNormalColor(back);
    if (KText* text = tab.Label()) {
        text->SetColor(label);
    }
}

// Over the market the counter shows the stars the player is spending.
void RaiseStarsCounter(bool raised) {
    if (IMarketHost* host = IMarketHost::InGameHost()) {
        host->RaiseStarsCounter(raised);
    }
}

}  // namespace

BlackMarketDialog& BlackMarketDialog::Create(BlackMarketTab tab) {
    BlackMarketDialog& dialog = platform::SceneObject::Create("BlackMarketDialog").AddComponent<BlackMarketDialog>();
    dialog.Load(tab);
    return dialog;
}

bool BlackMarketDialog::TouchEnabled() {
    SceneController* controller = SceneController::Instance();
    return controller != nullptr && controller->TouchEnabled();
}

// Switches input for the whole scene and shows or hides the close button to match. The scene part
// works without a market too.
void BlackMarketDialog::SetTouchEnabled(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
    BlackMarketDialog* market = Instance();
    // The button flips only when the state really changes; repeated calls with the same value
    // would otherwise replay the flip.
    if (market == nullptr || market->_closeButton == nullptr || market->_closeButtonVisible == enabled) {
        return;
    }
    market->_closeButtonVisible = enabled;
    market->_closeButton->StopAllActions();
    if (enabled) {
        Animations::VerticalFlipIn(*market->_closeButton);
    } else {
        Animations::VerticalFlipOut(*market->_closeButton, std::nullopt, std::string());
    }
}

void BlackMarketDialog::Awake() {
    // The first market keeps the instance, and a second one does not displace it. Start tries
    // again, in case the first has gone since.
    if (Instance() == nullptr) {
        s_instance = this;
    }
    BaseAnimationDialog::Awake();
}

void BlackMarketDialog::Start() {
    BaseAnimationDialog::Start();
    if (Instance() == nullptr) {
        s_instance = this;
    }
}

// The four ways in and out raise or lower the stars counter before the base class animates, so the
// counter changes together with the dialog.
void BlackMarketDialog::AnimateIn() {
    RaiseStarsCounter(true);
    BaseAnimationDialog::AnimateIn();
}

void BlackMarketDialog::FastAnimateIn() {
    RaiseStarsCounter(true);
    BaseAnimationDialog::FastAnimateIn();
}

void BlackMarketDialog::AnimateOut(CloseBehavior afterClose) {
    RaiseStarsCounter(false);
    BaseAnimationDialog::AnimateOut(afterClose);
}

void BlackMarketDialog::FastAnimateOut(CloseBehavior afterClose) {
    RaiseStarsCounter(false);
    BaseAnimationDialog::FastAnimateOut(afterClose);
}

void BlackMarketDialog::OnDestroy() {
    // Covers a dialog that is destroyed without having been animated out, which would leave the
    // counter raised.
    RaiseStarsCounter(false);
    BaseAnimationDialog::OnDestroy();
    // Only the registered dialog clears the instance; a second one going away leaves the first in
    // place.
    if (Instance() == this) {
        s_instance = nullptr;
    }
}

void BlackMarketDialog::Load() {
    throw platform::NotSupportedError("BlackMarketDialog: Loading without parameters is not supported!");
}

// The order matters. The dealer comes first because its width sets that of the pages, the panel
// and close button exist before the layout calls, and the tabs exist before SwitchTo, which moves
// them.
void BlackMarketDialog::Load(BlackMarketTab tab) {
    KGUI::Load();
    openSfx = SoundManager::GetClip("Audio/SFX/click_shop");
    Object().SetLayer(LAYER);

    _vendo = &Part<KSprite>(Object(), "Vendo");
    _vendo->Load(Atlases::Gameplay, "Vendo");
    const float width = _vendo->Size().x;

    _goods = &Part<BlackMarketBundlesPage>(Object(), "Goods");
    _goods->Offset = 0;
    _goods->ZOffset = -0.1f;
    _goods->ItemSize = {width, TileHeight};
    if (IMarketHost::VideoOffered()) {
        _goods->AddOffer(_goods->CreateRewardedVideoOffer(platform::Vector2{width, VideoTileHeight}));
        // The page was empty until now, so the video tile is item 0.
        _goods->Item(0)->Object().SetLayerRecursively(LAYER);
    }
    _goods->Sort();
    _goods->KGUI::Load();

    CreateCardsPage();

    const platform::Vector2 opening = tab == BlackMarketTab::Cards ? _cards->Size() : _goods->Size();
    const platform::Vector2 pageSize{width, opening.y};
    _waiting = &Part<BlackMarketWaitingPage>(Object(), "Waiting");
    _waiting->Load();
    _waiting->SetSize(pageSize);
    _waiting->Hide(false, {});
    _alert = &Part<BlackMarketAlertPage>(Object(), "BlackMarketAlertPage");
    _alert->Load();
    _alert->SetSize(pageSize);
    _alert->Hide(false, {});

    _back = &Part<KSlicedSprite>(Object(), "Back");
    _back->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    _back->Load(Atlases::Gameplay, "DialogBack");
    _back->SetColor(Palette::Red);

    _closeButton = &Part<KSpriteButton>(Object(), "CloseButton");
    _closeButton->CollectionPath = Atlases::Gameplay;
    _closeButton->NormalSpritePath = "CloseButton";
    _closeButton->SetNormalColor(platform::Color::White());
    _closeButton->Load();
    const platform::WeakHandle<BlackMarketDialog> self(this);
    _closeButton->OnPressed.Add([self](KButton&) {
        AnalyticsHelper::Instance().LogStoreDialogEvent("");
        if (BlackMarketDialog* dialog = self.Get()) {
            dialog->InvokeClosing(dialog->DefaultCloseAnswer);
        }
    });

    // Set before UpdateView, which reads the page id to choose the height.
    _selectedTab = tab == BlackMarketTab::Cards ? BlackMarketTab::Cards : BlackMarketTab::Tyrants;
    _currentPageId = tab == BlackMarketTab::Cards ? BlackMarketPages::Cards : BlackMarketPages::Goods;
    UpdateView();
    // The shown height starts at its target, so the dialog opens at full size and does not glide
    // there.
    _displayedHeight = Size().y;
    UpdateDisplayedHeight();

    _tyrantsTab = &CreateTab("TyrantsTab", "Market.Tyrants", BlackMarketTab::Tyrants);
    _cardsTab = &CreateTab("CardsTab", "Market.Cards", BlackMarketTab::Cards);

    // With no previous page SwitchTo hides nothing, so the page of the other tab is collapsed here
    // first.
    if (tab == BlackMarketTab::Cards) {
        _goods->Hide(false, {});
        SwitchTo(BlackMarketPages::Cards);
    } else {
        _cards->Hide(false, {});
        SwitchTo(BlackMarketPages::Goods);
    }
}

void BlackMarketDialog::CreateCardsPage() {
    _cards = &Part<BlackMarketCardsPage>(Object(), "Cards");
    _cards->ItemSize = {_vendo->Size().x, TileHeight};
    _cards->Load();
    const platform::WeakHandle<BlackMarketDialog> self(this);
    for (int i = 0; i < _cards->ItemsCount(); ++i) {
        // The video tile is not a CardsBundleOffer and is passed over: a watched video keeps the
        // market open, a bought bundle closes it.
        if (auto* bundle = dynamic_cast<CardsBundleOffer*>(_cards->Item(i))) {
            bundle->OfferResult.Add([self](GameOffer&, GameOfferResultCode result) {
                BlackMarketDialog* dialog = self.Get();
                if (dialog != nullptr && result == GameOfferResultCode::Accepted) {
                    dialog->OnBundleAccepted();
                }
            });
        }
    }
}

void BlackMarketDialog::OnBundleAccepted() {
    // Outside a game (the market opened from the menu) there is no root to show a splash:
    // the packs stay stored and open when the next game's map does.
    std::function<void()> previous = std::move(Callback);
    // A callback set by the opener is kept and runs first, then the splash. The new one is put in
    // place before InvokeClosing starts the closing.
    Callback = [previous = std::move(previous)] {
        if (previous) {
            previous();
        }
        if (IMarketHost* host = IMarketHost::InGameHost()) {
            host->LoadCardsSplash();
        }
    };
    InvokeClosing(DialogResult::Positive);
}

KSlicedButton& BlackMarketDialog::CreateTab(const char* name, const char* textKey, BlackMarketTab tab) {
    KSlicedButton& button = Part<KSlicedButton>(Object(), name);
    // MoveTabs gives positions relative to the dialog, so the tab's actions have to run in local
    // mode.
    button.SetActionsLocalMode(true);
    button.CollectionPath = Atlases::Dialogs;
    button.NormalSpritePath = "Rect";
    button.FontPath = "Fonts/Stavrel";
    button.FontSize = 26;
    button.SetText(LangLibrary::GetText(textKey));
    button.Load();
    if (KText* label = button.Label()) {
        label->transform().SetLocalPosition({0, -3, -0.1f});
    }
    // Each tab is half as wide as the dealer, so the two together span the page.
    button.SetSize({_vendo->Size().x * 0.5f, TabHeight});
    const platform::WeakHandle<BlackMarketDialog> self(this);
    button.OnPressed.Add([self, tab](KButton&) {
        BlackMarketDialog* dialog = self.Get();
        // A press on the tab already selected does nothing, which spares hiding and showing the
        // same page.
        if (dialog == nullptr || dialog->_selectedTab == tab) {
            return;
        }
        dialog->SwitchTo(tab == BlackMarketTab::Cards ? BlackMarketPages::Cards : BlackMarketPages::Goods);
    });
    return button;
}

// SwitchTo uses the result without a check, so a new page id needs its case here.
IBlackMarketPage* BlackMarketDialog::PageOf(BlackMarketPages page) const {
    switch (page) {
        case BlackMarketPages::Goods:
            return _goods;
        case BlackMarketPages::Cards:
            return _cards;
        case BlackMarketPages::Waiting:
            return _waiting;
        case BlackMarketPages::Alert:
            return _alert;
    }
    return nullptr;
}

// Places the pages for the current offers page and sets the dialog's size. With a dealer 300 high
// and a page of 740 the size is 1040 high and the page's centre is at -120, so it spans -490 to
// 250, where the dealer begins.
void BlackMarketDialog::UpdateView() {
    const float width = _vendo->Size().x;
    const float dealer = _vendo->Size().y;
    const Vector3 pagePosition{0, -dealer * 0.5f + Lift, -0.1f};
    _goods->transform().SetLocalPosition(pagePosition);
    _cards->transform().SetLocalPosition(pagePosition);
    const float page = _currentPageId == BlackMarketPages::Goods ? _goods->Size().y : _cards->Size().y;
    SetSize({width, page + dealer});
    // The waiting and alert pages take the height of the offers page, so going to them and back
    // does not resize the panel.
    _waiting->SetSize({width, page});
    _alert->SetSize({width, page});
    _waiting->transform().SetLocalPosition(pagePosition);
    _alert->transform().SetLocalPosition(pagePosition);
    _back->transform().SetLocalPosition({0, Lift, 0.1f});
}

// Lays out what follows the gliding height. The panel reaches 16 beyond the page on either side,
// the dealer keeps to the upper edge, and the close button sits 12 in from the right and 16 down
// from the top.
void BlackMarketDialog::UpdateDisplayedHeight() {
    const float width = _vendo->Size().x;
    const float dealer = _vendo->Size().y;
    const float shown = _displayedHeight;
    _back->SetSize({width + 32, shown + 2 * PanelRim});
    _vendo->transform().SetLocalPosition({0, (shown - dealer) * 0.5f + Lift, -0.2f});
    const platform::Vector2 close = _closeButton->Size();
    _closeButton->transform().SetLocalPosition(
        {(width - close.x) * 0.5f - 12, (shown - close.y) * 0.5f - 16 + Lift, -1.7f});
}

void BlackMarketDialog::Update() {
    const float target = Size().y;
    if (target == _displayedHeight) {
        return;
    }
    // Each frame covers ten times the frame time of what is left: at 60 frames a second, 130
    // shrinks by about 22 in the first frame. Since that alone would never arrive, the last unit
    // is taken in one step, which also lets the equality test above end the work.
    if (std::fabs(target - _displayedHeight) > 1) {
        _displayedHeight += (target - _displayedHeight) * platform::Engine::Get().Time().DeltaTime() * 10;
    } else {
        _displayedHeight = target;
    }
    UpdateDisplayedHeight();
}

void BlackMarketDialog::MoveTabs(bool showTabs) {
    const platform::Vector2 size = Size();
    // For a dialog 1000 high the tabs hide at -429, behind the pages and in front of the panel,
    // and come out to -509, a full tab height lower. The 1 makes them overlap the page's edge
    // slightly. The tab not selected stops at -495.
    const float hiddenY = -(size.y - TabHeight) * 0.5f + 1 + Lift;
    const float shownY = -(size.y + TabHeight) * 0.5f + 1 + Lift;
    for (KSlicedButton* tab : {_tyrantsTab, _cardsTab}) {
        const float side = tab == _tyrantsTab ? -0.25f : 0.25f;
        // True when both sides agree: for the cards tab with Cards selected both comparisons are
        // false, and so the tab counts as selected.
        const bool selected = (tab == _tyrantsTab) == (_selectedTab == BlackMarketTab::Tyrants);
        // A move still running is dropped first, or two sequences would pull the tab to different
        // places.
        tab->StopAllActions();
        const platform::WeakHandle<KSlicedButton> handle(tab);
        auto hide = std::make_unique<ActionSequence>(
            std::make_unique<ActionEaseExponentialOut>(
                std::make_unique<ActionPositionTo>(Vector3{size.x * side, hiddenY, -0.05f}, 0.3f)),
            CallStep([handle] {
                if (KSlicedButton* hidden = handle.Get()) {
                    SetTabColors(*hidden, Palette::WhiteTransparent, Palette::WhiteTransparent);
                }
            }));
        if (!showTabs) {
            tab->RunAction(std::move(hide));
            continue;
        }
        // Even a shown tab first slides in and turns transparent, so its colours change out of
        // sight. The selected one waits 0.3 s and the other 0.4 s, so the selected one comes out
        // first.
        const platform::Color back = selected ? Palette::DarkRed : Palette::DarkGreen;
        const platform::Color label = selected ? platform::Color::White() : Palette::AlmostBlack;
        const float y = selected ? shownY : shownY + TabDrop;
        tab->RunAction(std::make_shared<ActionSequence>(
            std::move(hide), std::make_unique<ActionDelay>(selected ? 0.3f : 0.4f), CallStep([handle, back, label] {
                if (KSlicedButton* shown = handle.Get()) {
                    SetTabColors(*shown, back, label);
                }
            }),
            std::make_unique<ActionEaseExponentialOut>(
                std::make_unique<ActionPositionTo>(Vector3{size.x * side, y, -0.05f}, 0.5f))));
    }
}

void BlackMarketDialog::SwitchTo(BlackMarketPages page, std::function<void()> callback) {
    IBlackMarketPage* previous = _currentPage;
    _currentPageId = page;
    // The waiting and alert pages leave the selected tab as it is, and SwitchToOffersPage relies
    // on that. They also send both tabs into hiding.
    const bool offers = page == BlackMarketPages::Goods || page == BlackMarketPages::Cards;
    if (offers) {
        _selectedTab = page == BlackMarketPages::Cards ? BlackMarketTab::Cards : BlackMarketTab::Tyrants;
        const float dealer = _vendo->Size().y;
        const float height = (page == BlackMarketPages::Cards ? _cards->Size().y : _goods->Size().y) + dealer;
        // The layout is redone only when the height differs, for example on a change between tabs,
        // or after a video tile was removed while the waiting page was up.
        if (Size().y != height) {
            UpdateView();
        }
    }
    _currentPage = PageOf(page);
    MoveTabs(offers);
    if (previous == nullptr) {
        _currentPage->Show(false, {});
        return;
    }
    // Touch stays off through both animations; the offers and alert pages turn it on at the end of
    // their Show.
    SetTouchEnabled(false);
    const platform::WeakHandle<BlackMarketDialog> self(this);
    previous->Hide(true, [self, callback = std::move(callback)] {
        if (BlackMarketDialog* dialog = self.Get()) {
            // The page is looked up when the hiding ends, so if another switch was made meanwhile,
            // the newer page is the one shown.
            dialog->_currentPage->Show(true, callback);
        }
    });
}

void BlackMarketDialog::SwitchToOffersPage() {
    SwitchTo(_selectedTab == BlackMarketTab::Cards ? BlackMarketPages::Cards : BlackMarketPages::Goods);
}

void BlackMarketDialog::RemoveRewardedVideoOffer() {
    for (BlackMarketBundlesPage* page : {_goods, static_cast<BlackMarketBundlesPage*>(_cards)}) {
        for (int i = 0; i < page->ItemsCount(); ++i) {
            // Any tile that is not a card bundle counts as the video tile, so a new kind of tile
            // on these pages needs its own test here. The loop stops at the first one, as the
            // removal shifts the tiles after it.
            if (dynamic_cast<const CardsBundleOffer*>(page->Item(i)) == nullptr) {
                page->RemoveOffer(*page->Item(i));
                page->Sort();
                break;
            }
        }
    }
    // On the waiting or alert page the layout is left alone; the next switch to an offers page
    // notices the changed height.
    if (_currentPageId == BlackMarketPages::Goods || _currentPageId == BlackMarketPages::Cards) {
        UpdateView();
    }
}

IBackCatcher::BackAction BlackMarketDialog::OnBackButtonPressed() {
    // While an offer is pending the back key does nothing, so the market cannot be closed before
    // the result arrives.
    if (_currentPageId == BlackMarketPages::Waiting) {
        return {};
    }
    if (_currentPageId == BlackMarketPages::Alert) {
        SwitchToOffersPage();
        return {};
    }
    return BaseAnimationDialog::OnBackButtonPressed();
}

}  // namespace Alpha

/*
 * Runs the splash in which dealt cards fly in face down, are turned over and fly off. A Load
 * overload deals the cards, Show lays them out, and Close ends the splash, so they must be called
 * in that order. Three parallel lists, indexed by slot, hold each card's data, view and status. A
 * tapped card goes through the upgrade dialog, which writes the copy, while the open-all button
 * applies the copies here, one card after another. Callbacks that can fire later hold weak
 * handles, because the splash or a view may be destroyed before they run.
 */
#include "cards/splash/CardsSplashController.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/CardViews.hpp"
#include "battle/views/action_steps.hpp"
#include "cards/dialogs/UnitUpgradeDialog.hpp"
#include "cards/dialogs/card_sheet_parts.hpp"
#include "cards/rules/CardCopyRule.hpp"
#include "cards/rules/SplashLayout.hpp"
#include "cards/splash/CardsSplashSaver.hpp"
#include "core/LangLibrary.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/effects/CardFlames.hpp"

#include <string>

namespace Alpha {
namespace {

using platform::Vector3;

// The splash's own layer while a single card flies in, and the layer it lands on.
constexpr int FlyInLayer = 9;
constexpr int DefaultLayer = 0;
// Nearer than the backdrop at 0 and the button at -0.05, so the cards are in front of both.
constexpr float CardZ = -0.1f;
constexpr float OpenAllStep = 0.7f;

void SetTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

void PlaySound(const char* clip) {
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySfx(clip);
    }
}

// The type's number is used directly as the row index, so the card table must keep its rows in the
// order of the type numbers.
const CardData& Row(CardType type) {
    return CardsLibrary::Cards()[static_cast<std::size_t>(type)];
}

}  // namespace

CardsSplashController& CardsSplashController::Create(platform::SceneObject* parent) {
    return platform::SceneObject::Create(ObjectName, parent).AddComponent<CardsSplashController>();
}

CardType CardsSplashController::TypeAt(int slot) const {
    return _dealt[static_cast<std::size_t>(slot)]->GetType();
}

// Goes by the recorded status and not by the views, so a slot whose view has been cleared still
// counts. With no cards at all the answer is true.
bool CardsSplashController::AllOpened() const {
    for (CardStatus status : _isOpened) {
        if (status == CardStatus::Closed) {
            return false;
        }
    }
    return true;
}

void CardsSplashController::PlaceAtCentre() {
    const Vector3 centre = Help::ScreenCenter();
    transform().SetPosition({centre.x, centre.y, -18});
}

// The index is a position in the home region's faction list, not a faction id. Without a session,
// or with an index outside the list, the result is null.
const Faction* CardsSplashController::HomeFaction(int index) const {
    GameSession* session = GameSession::Current();
    if (session == nullptr || index < 0) {
        return nullptr;
    }
    const auto& factions = session->World().Home().Factions;
    return static_cast<std::size_t>(index) < factions.size() ? factions[static_cast<std::size_t>(index)].get() : nullptr;
}

// A seed left in s_nextDealSeed is used for one deal only: it replaces the shared generator and is
// then cleared, so later deals carry on from that generator. Other users of Help::Random, such as
// the turn in FlyOff, draw from the replaced one too.
RandomGenerator& CardsSplashController::DealGenerator() {
    if (s_nextDealSeed) {
        Help::SetRandom(std::make_unique<RandomGenerator>(*s_nextDealSeed));
        s_nextDealSeed.reset();
    }
    return Help::Random();
}

void CardsSplashController::DealRandom(int count) {
    if (GameSession::Current() == nullptr) {
        platform::Log::Error("CardsSplashController: no game runs, so no home factions deal cards");
        return;
    }
    std::vector<int> ids;
    for (const auto& faction : GameSession::Current()->World().Home().Factions) {
        ids.push_back(faction->Id);
    }
    for (const CardPools::Dealt& dealt : _cardsDataCache.DealMany(count, ids, DealGenerator())) {
        auto card = std::make_unique<Card>(Card::FromProfile(dealt.Type));
        // The dereference holds because `ids` was built from this same faction list in the same
        // order, so FactionIndex is a valid position in it.
        CardView& view = CreateCardView(dealt.Type, *HomeFaction(dealt.FactionIndex));
        AddCard(std::move(card), view, CardStatus::Closed);
    }
}

// Keeps the three lists the same length, which the slot lookups elsewhere rely on without
// checking. Cards must be added through here, never to one list alone.
void CardsSplashController::AddCard(std::unique_ptr<Card> card, CardView& view, CardStatus status) {
    _dealt.push_back(std::move(card));
    _cards.emplace_back(&view);
    _isOpened.push_back(status);
}

// The face-down view is built from the faction alone, so `type` is not needed for it; the type
// lives in the Card stored beside the view.
CardView& CardsSplashController::CreateCardView(CardType type, const Faction& faction) {
    (void)type;
    platform::SceneObject& object = platform::SceneObject::Create("card");
    CardView& view = object.AddComponent<CardView>();
    view.Load(faction, true);
    const platform::WeakHandle<CardsSplashController> self(this);
    view.OnTap = [self](CardView& tapped, Vector3, platform::Vector2) {
        if (CardsSplashController* splash = self.Get()) {
            splash->OnCardTapped(tapped);
        }
    };
    return view;
}

CardView& CardsSplashController::CreateOpenedView(Card& card, CardStatus status) {
    CardView& view = CardViews::Create(card, false, true, DefaultLayer, false, false);
    view.Object().SetParent(&Object(), true);
    // Only a new card or a level-up gets a label and flames. A plain copy, or one at the top
    // level, shows just its face. The flames keep their own colour for a new card and turn green
    // for a level-up.
    if (status == CardStatus::NewCard || status == CardStatus::LevelUp) {
        // Under the card on the backdrop: white on the card's pale lower edge did not read.
        KText& label = AddChildControl<KText>(view.Object(), "Status", {0, SplashLayout::StatusLabelY, -4});
        label.FontPath = "Fonts/Stavrel";
        label.SetFontSize(26);
        label.SetColor(Palette::WhiteTransparent);
        label.SetText(LangLibrary::GetText(status == CardStatus::NewCard ? "Cards.NewCard" : "Cards.NewLevel"));
        label.Load();
        label.transform().SetEulerAngles({});
        label.RunAction(std::make_shared<ActionColorTo>(platform::Color::White(), 0.7f));
        platform::SceneObject* flames = CreateEffect("Particles/CardFlames", view.Object(), {0, 0, 0.01f});
        CardFlames* tint = flames != nullptr ? flames->GetComponent<CardFlames>() : nullptr;
        if (tint != nullptr && status == CardStatus::LevelUp) {
            tint->SetColor(Palette::MoneyGreen);
        }
    }
    const platform::WeakHandle<CardsSplashController> self(this);
    view.OnTap = [self](CardView& tapped, Vector3, platform::Vector2) {
        if (CardsSplashController* splash = self.Get()) {
            splash->OnOpenedTapped(tapped);
        }
    };
    return view;
}

// Turns a card view from elsewhere into the splash's single card: the new view takes over its
// position, and the old one is destroyed. The splash is centred first, because the local position
// read afterwards depends on where the parent stands. If the faction's pool is dry no card is
// added, the given view stays, and Show will close at once.
void CardsSplashController::Load(CardView& cardView, const Faction& faction) {
    const std::optional<CardType> type = _cardsDataCache.Deal(faction.Id, DealGenerator());
    if (type) {
        CardView& view = CreateCardView(*type, faction);
        AddCard(std::make_unique<Card>(Card::FromProfile(*type)), view, CardStatus::Closed);
        PlaceAtCentre();
        view.Object().SetLayerRecursively(FlyInLayer);
        view.SetLayer(FlyInLayer);
        view.Object().SetParent(&Object(), false);
        view.transform().SetPosition(cardView.Object().transform().Position());
        const Vector3 local = view.transform().LocalPosition();
        view.transform().SetLocalPosition({local.x, local.y, CardZ});
        platform::Destroy(&cardView.Object());
    }
    Load();
}

void CardsSplashController::Load(CardType reward) {
    DealRandom(5);
    const CardData& row = Row(reward);
    const Faction* faction = HomeFaction(row.Faction);
    if (faction != nullptr) {
        CardView& view = CreateCardView(reward, *faction);
        AddCard(std::make_unique<Card>(Card::FromProfile(reward)), view, CardStatus::Closed);
    }
    Load();
}

void CardsSplashController::Load(int cardsCount) {
    DealRandom(cardsCount);
    Load();
}

void CardsSplashController::Load() {
    KGUI::Load();
    PlaceAtCentre();
    // A single card gets neither backdrop nor button. That is why the other methods test _back and
    // _button, and why Close and the dialog callback have a separate path for a splash without
    // them.
    if (_cards.size() < 2) {
        return;
    }
    const Vector3 screen = Help::TargetScreenSize();
    _back = &AddChildControl<KSlicedSprite>(Object(), "Background", {});
    _back->SetBorder(0.3f, 0.3f, 0.3f, 0.3f);
    _back->Load(Atlases::Dialogs, "RedBack");
    _back->SetSize({screen.x, screen.y});
    _back->SetColor(Palette::WhiteTransparent);
    // Flat, so that the cards lying just in front of it take their own taps.
    _back->Object().AddComponent<platform::BoxCollider2D>().SetSize({screen.x, screen.y});
    _back->Object().AddComponent<platform::TapGesture>();
    LoadButton(false);
}

// Needs _back, as the button is its child. The size follows the translated label, with 60 by 50
// added around it, so it can only be set after the button has loaded its label.
void CardsSplashController::LoadButton(bool forceOk) {
    _button = &AddChildControl<KSlicedButton>(_back->Object(), "Button", {0, -505, -0.05f});
    _button->CollectionPath = Atlases::Gameplay;
    _button->NormalSpritePath = "Rect";
    _button->FontPath = "Fonts/Stavrel";
    _button->FontSize = 34;
    _button->TextColor = platform::Color::Black();
    _button->SetNormalColor(Palette::MoneyGreen);
    _button->SetText(LangLibrary::GetText("Cards.OpenAll"));
    _button->Load();
    const platform::Vector2 label = _button->Label() != nullptr ? _button->Label()->Size() : platform::Vector2{};
    _button->SetSize(label + platform::Vector2{60, 50});
    const platform::WeakHandle<CardsSplashController> self(this);
    _button->OnPressed.Add([self](KButton&) {
        CardsSplashController* splash = self.Get();
        if (splash == nullptr) {
            return;
        }
        if (splash->AllOpened()) {
            splash->Close(DialogResult::Positive, true);
        } else {
            splash->OpenAllCardsHandler();
        }
    });
    if (forceOk || AllOpened()) {
        ShowOkButton();
    }
}

void CardsSplashController::ShowOkButton() {
    // One press handler serves both faces: it opens all while cards lie closed, then closes.
    _button->SetText("OK");
    _button->SetSize({200, 60});
}

void CardsSplashController::Show(std::function<void()> beforeClose) {
    Show(true, [beforeClose = std::move(beforeClose)](DialogResult) {
        if (beforeClose) {
            beforeClose();
        }
    });
}

void CardsSplashController::Show(bool animate, DialogHandler beforeClose) {
    _beforeClose = std::move(beforeClose);
    // With nothing dealt the splash ends here with Cancel. The handler is stored before this test
    // so that Close can still report to the caller.
    if (_cards.empty()) {
        Close(DialogResult::Cancel, false);
        return;
    }
    if (s_questButton.Visible && s_questButton.SetVisible) {
        // Remembers whether the quest button was showing, so that Close brings it back only if
        // this splash was what hid it.
        _questControlVisible = s_questButton.Visible();
        s_questButton.SetVisible(false, animate);
    }
    TutorialHand::SetCovered(true);
    if (_cards.size() == 1) {
        ShowOne(animate);
    } else {
        ShowSeveral(animate);
    }
    if (_back != nullptr) {
        if (animate) {
            _back->RunAction(std::make_shared<ActionOpacityTo>(1.0f, 0.5f));
        } else {
            _back->SetColor(platform::Color::White());
        }
    }
    if (_button != nullptr) {
        _button->transform().SetLocalScale({1, 0, 1});
        Animations::HorizontalFlipIn(*_button, 0.8f);
    }
}

void CardsSplashController::ShowOne(bool animate) {
    CardView* card = _cards.front().Get();
    if (card == nullptr) {
        return;
    }
    card->Object().SetParent(&Object(), true);
    const platform::WeakHandle<CardsSplashController> self(this);
    const platform::WeakHandle<CardView> handle(card);
    if (!animate) {
        // A card that is already open, as after restoring a saved splash, has nothing left to
        // show, so the splash closes. A closed one skips the flight and goes straight to its
        // dialog from a point below the screen.
        if (_isOpened.front() != CardStatus::Closed) {
            Close(DialogResult::Negative, true);
            return;
        }
        card->transform().SetLocalPosition({0, -0.6f * Help::TargetScreenSize().y, CardZ});
        card->Object().SetLayerRecursively(DefaultLayer);
        card->SetLayer(DefaultLayer);
        OnCardTapped(*card);
        return;
    }
    // Local mode makes the target relative to the splash, so {0, 0} is its centre. The card swells
    // to 1.3 and shrinks back to 1 within the same half second as the move. On landing it returns
    // to the default layer before its dialog opens.
    card->SetActionsLocalMode(true);
    card->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionUnion>(
            std::make_unique<ActionPositionTo>(Vector3{0, 0, CardZ}, 0.5f),
            std::make_unique<ActionSequence>(std::make_unique<ActionScaleTo>(1.3f, 0.25f),
                                             std::make_unique<ActionScaleTo>(1.0f, 0.25f)))),
        CallStep([self, handle] {
            CardsSplashController* splash = self.Get();
            CardView* landed = handle.Get();
            if (splash == nullptr || landed == nullptr) {
                return;
            }
            landed->Object().SetLayerRecursively(DefaultLayer);
            landed->SetLayer(DefaultLayer);
            landed->SetActionsLocalMode(false);
            splash->OnCardTapped(*landed);
        })));
}

void CardsSplashController::ShowSeveral(bool animate) {
    const std::vector<SplashLayout::Slot> slots = SplashLayout::Slots(static_cast<int>(_cards.size()));
    const float scale = SplashLayout::CardScale(static_cast<int>(_cards.size()));
    const float startY = -0.6f * Help::TargetScreenSize().y;
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        CardView* card = _cards[i].Get();
        if (card == nullptr) {
            continue;
        }
        card->Object().SetParent(&Object(), false);
        // Jitter and tilt are drawn within the same limits that SplashLayout::CardScale allowed
        // for. Widening them here alone would let status labels run into neighbouring cards.
        const Vector3 target{
            slots[i].x + platform::Random::Range(-SplashLayout::Jitter, SplashLayout::Jitter),
            slots[i].y + platform::Random::Range(-SplashLayout::Jitter, SplashLayout::Jitter), CardZ};
        const float tilt = platform::Random::Range(-SplashLayout::Tilt, SplashLayout::Tilt);
        card->transform().SetLocalEulerAngles({0, 0, tilt});
        card->transform().SetLocalScale({scale, scale, 1});
        if (!animate) {
            card->transform().SetLocalPosition(target);
            continue;
        }
        card->transform().SetLocalPosition({0, startY, CardZ});
        card->SetActionsLocalMode(true);
        const platform::WeakHandle<CardView> handle(card);
        // Each slot starts 0.04 seconds after the one before: slot 0 at 0.3 and slot 9 at 0.66,
        // landing at 1.16. The turn is a full circle, so the card ends with the tilt it was given
        // above.
        card->RunAction(std::make_shared<ActionSequence>(
            std::make_unique<ActionDelay>(0.3f + 0.04f * static_cast<float>(i)),
            std::make_unique<ActionEaseExponentialOut>(
                std::make_unique<ActionUnion>(std::make_unique<ActionPositionTo>(target, 0.5f),
                                              std::make_unique<ActionRotateBy>(Vector3{0, 0, -360}, 0.5f))),
            CallStep([handle] {
                if (CardView* landed = handle.Get()) {
                    landed->SetActionsLocalMode(false);
                }
            })));
    }
}

// Finds the slot by the view's address, so a view that has been replaced in _cards is no longer
// found. Callers must handle -1 before using the result as an index.
int CardsSplashController::SlotOf(const CardView& view) const {
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        if (_cards[i].Get() == &view) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CardsSplashController::OnCardTapped(CardView& view) {
    const int slot = SlotOf(view);
    if (slot < 0 || _isOpened[static_cast<std::size_t>(slot)] != CardStatus::Closed) {
        return;
    }
    Card& card = *_dealt[static_cast<std::size_t>(slot)];
    // Must be read before the copy is written, and is kept for both callbacks below. A card dealt
    // at level 2 with 1 copy collected predicts a level-up; once the copy has made that level 3
    // with 0 collected, the same question would answer Opened.
    const CardStatus predicted = CardCopyRule::Predict(card.Data(), card.Level());
    UnitUpgradeDialog& dialog = UnitUpgradeDialog::Show(&view, card.GetType(), nullptr, 1);
    dialog.OpenSfx = predicted == CardStatus::NewCard ? "Audio/SFX/card_unlock_new" : "Audio/SFX/card_unlock";
    const platform::WeakHandle<CardsSplashController> self(this);
    const platform::WeakHandle<UnitUpgradeDialog> shown(&dialog);
    dialog.OnOpened.push_back([self, shown, slot, predicted] {
        CardsSplashController* splash = self.Get();
        UnitUpgradeDialog* opened = shown.Get();
        if (splash == nullptr || opened == nullptr) {
            return;
        }
        // The status is recorded here, when the dialog has opened, and the copy is written right
        // after it. From then on a further tap on this slot is turned away at the top of
        // OnCardTapped.
        splash->_isOpened[static_cast<std::size_t>(slot)] = predicted;
        opened->AddCardCopy();
    });
    dialog.OnBeforeClose.push_back([self, shown, slot, predicted](DialogResult) {
        CardsSplashController* splash = self.Get();
        UnitUpgradeDialog* closing = shown.Get();
        if (splash == nullptr || closing == nullptr) {
            return;
        }
        Card& opened = *splash->_dealt[static_cast<std::size_t>(slot)];
        const int stored = opened.Data().Level();
        // The copy may have raised the stored level while the Card still holds the level it was
        // dealt with. It is brought up to date first, so that the new face is created from the
        // current level.
        if (opened.Level() != stored) {
            opened.SetLevel(stored);
        }
        CardView& face = splash->CreateOpenedView(opened, predicted);
        closing->SetCardView(nullptr);
        closing->SetCardView(&face);
        face.Object().SetActive(false);
        splash->_cards[static_cast<std::size_t>(slot)] = &face;
        if (!splash->AllOpened()) {
            return;
        }
        if (splash->_cards.size() == 1) {
            // The single card leaves with the sheet; the splash follows it shortly.
            closing->SetCardView(nullptr);
            // Clearing the slot leaves FlyOff without a view to move, so it takes its timed path
            // and destroys the splash after a short delay.
            splash->_cards[static_cast<std::size_t>(slot)] = nullptr;
        }
        if (splash->_button == nullptr) {
            splash->Close(DialogResult::Positive, true);
            return;
        }
        const platform::WeakHandle<CardsSplashController> later(splash);
        Animations::HorizontalFlip(*splash->_button, 0, [later] {
            if (CardsSplashController* done = later.Get()) {
                done->ShowOkButton();
            }
        });
    });
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->ShowDialog(dialog);
    }
}

// No callbacks are attached here, unlike in OnCardTapped, so looking at an opened card again
// neither adds a copy through them nor changes the slot's status.
void CardsSplashController::OnOpenedTapped(CardView& view) {
    const int slot = SlotOf(view);
    if (slot < 0) {
        return;
    }
    UnitUpgradeDialog& dialog = UnitUpgradeDialog::Show(&view, TypeAt(slot), nullptr, 1);
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->ShowDialog(dialog);
    }
}

void CardsSplashController::OpenAllCardsHandler() {
    // Touch stays off for the whole run, so no card can be tapped open while its flip is waiting.
    // OpenOneOfAll turns it on again after the last slot, so at least one card must be closed on
    // entry; the button's press handler checks that.
    SetTouch(false);
    _button->SetState(ButtonStates::Disabled());
    Animations::HorizontalFlipOut(*_button);
    int closed = 0;
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        CardView* card = _cards[i].Get();
        if (_isOpened[i] != CardStatus::Closed || card == nullptr) {
            continue;
        }
        closed += 1;
        const platform::WeakHandle<CardsSplashController> self(this);
        const int slot = static_cast<int>(i);
        // The delay counts the closed cards and not the slots, so cards opened earlier leave no
        // gaps: if slots 0 and 2 are open, slot 1 flips at 0.7 seconds and slot 3 at 1.4.
        Animations::VerticalFlipOut(*card, OpenAllStep * static_cast<float>(closed), std::string("Audio/SFX/card_flip"),
                                    [self, slot] {
                                        if (CardsSplashController* splash = self.Get()) {
                                            splash->OpenOneOfAll(slot);
                                        }
                                    });
    }
}

void CardsSplashController::OpenOneOfAll(int slot) {
    const auto at = static_cast<std::size_t>(slot);
    Card& card = *_dealt[at];
    // This path has no dialog, so the copy is written here and the status is what really happened,
    // not a prediction. CountResearch has to follow Apply because it looks for a stored level of
    // 2, the level just reached.
    const CardStatus status = CardCopyRule::Apply(card.Data());
    if (status == CardStatus::LevelUp) {
        CardCopyRule::CountResearch(card.Data());
        card.SetLevel(card.Level() + 1);
    }
    CardView* closed = _cards[at].Get();
    CardView& face = CreateOpenedView(card, status);
    if (closed != nullptr) {
        // The new face takes the parent, position and rotation of the closed view, and so must
        // read them before that view is destroyed.
        face.Object().SetParent(closed->Object().Parent(), false);
        face.transform().SetPosition(closed->transform().Position());
        face.transform().SetRotation(closed->transform().Rotation());
        platform::Destroy(&closed->Object());
    }
    _cards[at] = &face;
    _isOpened[at] = status;
    const float scale = SplashLayout::CardScale(static_cast<int>(_cards.size()));
    // Starts with zero width, as if seen edge-on, and flips in to the scale the slot was laid out
    // with. CardScale depends only on the number of cards, so it returns the same value as in
    // ShowSeveral.
    face.transform().SetLocalScale({0, scale, 1});
    Animations::VerticalFlipIn(face, platform::Random::Range(0.0f, 0.3f), {}, scale);
    if (!AllOpened()) {
        return;
    }
    // Reached once, by the card that completes the set. The button was disabled and flipped out by
    // OpenAllCardsHandler, so it is enabled and given its OK face before it flips back in.
    _button->SetState(ButtonStates::Normal());
    ShowOkButton();
    SetTouch(true);
    Animations::HorizontalFlipIn(*_button, 1.0f);
}

// Calls the handler first, while the splash still exists, and then removes it: at once without
// animation, otherwise when the backdrop has faded or, without a backdrop, through FlyOff.
void CardsSplashController::Close(DialogResult result, bool animate) {
    if (_questControlVisible && s_questButton.SetVisible) {
        s_questButton.SetVisible(true, animate);
    }
    TutorialHand::SetCovered(false);
    // The handler is moved out and the member cleared before the call, so if the handler leads to
    // another Close it is not called a second time.
    if (DialogHandler handler = std::move(_beforeClose)) {
        _beforeClose = nullptr;
        handler(result);
    }
    if (!animate) {
        platform::Destroy(&Object());
        return;
    }
    const platform::WeakHandle<CardsSplashController> self(this);
    // With a backdrop, this sequence owns the destruction, after 0.5 seconds of waiting and 0.5 of
    // fading. Ten cards are gone by then, as the slowest, slot 0, waits 0.1 and flies for 0.7. The
    // argument to FlyOff below is false in that case, so the splash is not destroyed early.
    if (_back != nullptr) {
        _back->RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(0.5f),
                                                          std::make_unique<ActionOpacityTo>(0.0f, 0.5f), CallStep([self] {
                                                              if (CardsSplashController* splash = self.Get()) {
                                                                  platform::Destroy(&splash->Object());
                                                              }
                                                          })));
    }
    if (_button != nullptr) {
        Animations::HorizontalFlipOut(*_button);
    }
    PlaySound("Audio/SFX/window_open");
    FlyOff(_back == nullptr);
}

// Sends the remaining views off the screen. With `destroyAfter` the last live view also destroys
// the splash when its flight ends, so that view is looked up before any flight starts.
void CardsSplashController::FlyOff(bool destroyAfter) {
    const std::size_t count = _cards.size();
    const Vector3 centre = Help::ScreenCenter();
    const platform::WeakHandle<CardsSplashController> self(this);
    CardView* last = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (CardView* card = _cards[i].Get()) {
            last = card;
        }
    }
    if (last == nullptr && destroyAfter) {
        // No flight will end here to trigger the destruction, so a timer does it, just past the
        // 0.7 seconds a card's flight takes.
        platform::Destroy(&Object(), 0.71f);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        CardView* card = _cards[i].Get();
        if (card == nullptr) {
            continue;
        }
        // The target is built from the screen centre and not from the splash, so the move must not
        // run in the local mode used for flying in.
        card->SetActionsLocalMode(false);
        const float turn = static_cast<float>(Help::Random().Next(-8, 8));
        const bool isLast = card == last && destroyAfter;
        card->RunAction(std::make_shared<ActionSequence>(
            std::make_unique<ActionDelay>(static_cast<float>(count - i) * 0.01f),
            std::make_unique<ActionEaseExponentialIn>(
                std::make_unique<ActionUnion>(std::make_unique<ActionPositionTo>(Vector3{centre.x, -300, -25}, 0.7f),
                                              std::make_unique<ActionRotateBy>(Vector3{0, 0, turn}, 0.7f))),
            CallStep([self, isLast] {
                CardsSplashController* splash = self.Get();
                if (isLast && splash != nullptr) {
                    platform::Destroy(&splash->Object());
                }
            })));
    }
}

void CardsSplashController::Close(std::function<void()> callBack) {
    (void)callBack;
    throw platform::NotImplementedError("CardsSplashController: closing through the game-state contract is not implemented");
}

void CardsSplashController::SaveState(GameSession& session) { CardsSplashSaver(*this).Save(session); }

void CardsSplashController::LoadState(GameSession& session) { CardsSplashSaver(*this).Load(session); }

}  // namespace Alpha

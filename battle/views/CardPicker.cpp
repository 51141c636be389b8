/*
 * Lets the player browse the home region's factions and their unlocked cards and shows what each
 * faction's budget still allows. _cards holds one list of views per faction, and Reputation holds
 * what is left of each budget. Choosing a faction in the upper carousel puts its list into the
 * lower one and redraws the budget marks. Load must find a game session; without one it builds
 * nothing, and the methods that need the region or the controls return early.
 */
#include "battle/views/CardPicker.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/CardViews.hpp"
#include "battle/views/army_budget.hpp"
#include "core/cards/CardData.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/audience/FactionButton.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/CarrouselMenu.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/text/TextLabel.hpp"

#include <algorithm>

namespace Alpha {

namespace {

constexpr platform::Color Black{0, 0, 0, 1};

// One letter per point, set apart like marks: at the card badges' size a run of touching
// letters read as a word, not as a count.
constexpr int MarkSize = 30;
constexpr int MarkSpacing = 8;

std::string Crosses(int count) {
    // A negative count must become 0 before the cast, which would otherwise turn it into a huge
    // length.
    return std::string(static_cast<std::size_t>(std::max(count, 0)), 'X');
}

KText& AddBudgetMarks(platform::SceneObject& picker, const char* name, platform::Color color) {
    KText& marks = AddChildControl<KText>(picker, name, {});
    marks.FontPath = "Fonts/Stavrel";
    marks.SetFontSize(MarkSize);
    marks.SetColor(color);
    marks.Load();
    marks.Label->SetSpacingX(MarkSpacing);
    return marks;
}

}  // namespace

// The faction's full budget, not what is left of it; UpdateReputation takes the difference as the
// amount spent.
int CardPicker::GetFactionReputation(const Faction& faction) const {
    return FactionBudget(faction, Player::RealPlayer().WarTutorialEnabled());
}

// Reputation and _cards are indexed here and in AddCardView by the faction's Id, but in the loops
// by its place in the region's Factions, so the two must be the same number.
bool CardPicker::IsCardAvailable(const Card& card, const Faction& faction) const {
    return CanPay(faction, Reputation[static_cast<std::size_t>(faction.Id)], card.Data().Cost);
}

void CardPicker::Load() {
    GameSession* session = GameSession::Current();
    if (session == nullptr) {
        platform::Log::Error("CardPicker: no game session to pick cards for");
        return;
    }
    _region = &session->World().Home();
    // The budgets are filled before any card view is made, because AddCardView asks
    // IsCardAvailable, which reads them.
    for (int i = 0; i < FactionCount; ++i) {
        Reputation[static_cast<std::size_t>(i)] = GetFactionReputation(*_region->Factions[static_cast<std::size_t>(i)]);
    }
    const float width = Help::TargetScreenSize().x;

    Factions = &AddChildControl<CarrouselMenu>(Object(), "Factions", {0, 150, 0});
    Factions->SetColliderSize({width, 200});
    Factions->SetDistanceStep(CARDS_MARGIN);
    Factions->ScaleStep = 0.2f;
    Factions->ScaleToAlpha = 1.56f;
    Factions->MaxScale = 0.8f;
    std::vector<KGUI*> buttons;
    for (int i = 0; i < FactionCount; ++i) {
        auto& button = platform::SceneObject::Create(std::to_string(i)).AddComponent<FactionButton>();
        button.StatusAnimations = false;
        button.Load(*_region->Factions[static_cast<std::size_t>(i)]);
        button.ColorAffectOnIcon = true;
        // The carousel takes the taps.
        button.SetState(KButton::States::Disabled());
        buttons.push_back(&button);
    }
    Factions->AddChilds(buttons);

    for (int i = 0; i < FactionCount; ++i) {
        const Faction& faction = *_region->Factions[static_cast<std::size_t>(i)];
        platform::SceneObject& slotObject = platform::SceneObject::Create("BuyCard", &Object());
        auto& slot = slotObject.AddComponent<CardView>();
        slot.Load(faction, false);
        // The first view of each list stands for the faction and has no Card. The loops over the
        // views therefore test Card for null before using it, and SortFaction leaves the first
        // place alone.
        _cards[static_cast<std::size_t>(i)].push_back(&slot);
        for (const CardData* data : faction.Cards()) {
            if (!data->Locked()) {
                AddCardView(faction, Card(data->Type, data->Level()));
            }
        }
    }

    CardsMenu = &AddChildControl<CarrouselListBox>(Object(), "Cards", {0, -110, 0});
    CardsMenu->SetColliderSize({width, 200});
    CardsMenu->SetDistanceStep(170);
    CardsMenu->ScaleStep = 0;
    CardsMenu->ScaleToAlpha = 0;
    CardsMenu->ChildsZMargin = -1;

    Factions->SelectedChanged.Add([this](KGUI& selected, int index) {
        (void)selected;
        UpdateCardsView(_region->Factions[static_cast<std::size_t>(index)]->Id);
        UpdateReputation(index);
    });
    // Shows the first faction without waiting for a selection change. CardsMenu must exist by now,
    // or the call does nothing.
    UpdateCardsView(0);

    _left = &AddChildControl<KSprite>(Object(), "Left", {-265, 150, -0.1f});
    // The arrows start transparent; AnimateIn gives them their colour.
    _left->SetColor(Palette::WhiteTransparent);
    _left->Load(Atlases::Gameplay, "ArrowLeft");
    _right = &AddChildControl<KSprite>(Object(), "Right", {265, 150, -0.1f});
    _right->SetColor(Palette::WhiteTransparent);
    _right->Load(Atlases::Gameplay, "ArrowRight");
    _repLeft = &AddBudgetMarks(Object(), "RepLeft", Black);
    _repSpent = &AddBudgetMarks(Object(), "RepSpent", Palette::MiddleGray);
    // Comes after both marks are made, since UpdateReputation uses the two but tests just the left
    // one.
    UpdateReputation(0);
    _isLoaded = true;
}

CardView& CardPicker::AddCardView(const Faction& faction, Card card) {
    // The view is made for the copy in _shown and not for the parameter, which ends with this call
    // while the view goes on using its card.
    Card& kept = _shown.emplace_back(std::move(card));
    CardView& view = CardViews::Create(kept, false, IsCardAvailable(kept, faction), 0, false, false);
    view.Object().SetParent(&Object(), false);
    _cards[static_cast<std::size_t>(faction.Id)].push_back(&view);
    return view;
}

void CardPicker::UpdateCardsView(int activeFactionId) {
    if (CardsMenu == nullptr) {
        return;
    }
    for (int i = 0; i < FactionCount; ++i) {
        for (CardView* view : _cards[static_cast<std::size_t>(i)]) {
            view->Object().SetActive(i == activeFactionId);
        }
    }
    // The views are taken out of the list but must not be destroyed, because _cards still points
    // to them and they are shown again when their faction is chosen.
    CardsMenu->Clear(false, &Object());
    const auto& active = _cards[static_cast<std::size_t>(std::clamp(activeFactionId, 0, FactionCount - 1))];
    CardsMenu->AddChilds(std::vector<KGUI*>(active.begin(), active.end()));
    // Selects the last view but one: 4 of six views, and 0 when there are one or two.
    CardsMenu->SetSelection(std::max(static_cast<int>(active.size()) - 2, 0));
    CardsMenu->CorrectSelection();
}

void CardPicker::UpdateReputation(int selected) {
    if (_repLeft == nullptr || _region == nullptr) {
        return;
    }
    const int left = Reputation[static_cast<std::size_t>(selected)];
    // A full budget of 5 with 3 left gives 2 spent, shown as XXX in black and XX in gray.
    const int spent = GetFactionReputation(*_region->Factions[static_cast<std::size_t>(selected)]) - left;
    _repLeft->SetText(Crosses(left));
    _repSpent->SetText(Crosses(spent));
    // An empty mark counts as width 0 whatever size its control reports, so the other one stays
    // centred.
    const float leftWidth = left > 0 ? _repLeft->Size().x : 0.0f;
    const float spentWidth = spent > 0 ? _repSpent->Size().x : 0.0f;
    // Each mark is shifted by half the other's width, which centres the pair. With widths 100 and
    // 60 the left mark's centre is at -30 and it ends at 20; the spent one's is at 51 and it
    // starts at 21.
    _repLeft->transform().SetLocalPosition({-spentWidth / 2.0f, 45, -4});
    _repSpent->transform().SetLocalPosition({leftWidth / 2.0f + 1.0f, 45, -4});
}

// Brings the shown cards up to their data's present level and adds views for cards unlocked since.
// Budgets and availability of the cards already shown are not touched.
void CardPicker::UpdateCards() {
    if (_region == nullptr) {
        return;
    }
    bool changed = false;
    for (int i = 0; i < FactionCount; ++i) {
        const Faction& faction = *_region->Factions[static_cast<std::size_t>(i)];
        auto& views = _cards[static_cast<std::size_t>(i)];
        for (CardView* view : views) {
            if (view->Card == nullptr) {
                continue;
            }
            Card& card = *view->Card;
            // The level is set first, then the card is reset, and the view reads HP and ATK last,
            // so it shows the values that result from both.
            card.SetLevel(card.Data().Level());
            card.Reset();
            view->SetLevel(card.Level());
            view->SetHP(card.HP());
            // The view shows an ATK of at least 1, even for a card whose ATK is 0; the card's own
            // value stays as it is.
            view->SetATK(std::max(card.ATK(), 1));
        }
        bool added = false;
        for (const CardData* data : faction.Cards()) {
            // Cards are matched by type, and the list is searched again for each data entry, so a
            // view added a moment ago is found and no type appears twice.
            const bool shown = std::any_of(views.begin(), views.end(), [data](const CardView* view) {
                return view->Card != nullptr && view->Card->GetType() == data->Type;
            });
            if (!shown && !data->Locked()) {
                AddCardView(faction, Card(data->Type, data->Level()));
                added = true;
            }
        }
        if (added) {
            SortFaction(i);
            changed = true;
        }
    }
    // The list is rebuilt only when a card was added, because UpdateCardsView also resets the
    // selection.
    if (changed && Factions != nullptr) {
        UpdateCardsView(Factions->SelectedId());
    }
}

void CardPicker::SortFaction(int faction) {
    auto& views = _cards[static_cast<std::size_t>(faction)];
    // Starts at the second view: the first has no Card, which the comparison would dereference.
    // The dearest cards come first, and equal costs keep their order: 2, 5, 2 becomes 5, 2, 2.
    std::stable_sort(views.begin() + 1, views.end(), [](const CardView* a, const CardView* b) {
        return a->Card->Data().Cost > b->Card->Data().Cost;
    });
}

void CardPicker::RecalculateCardsAvailability() {
    for (int i = 0; i < FactionCount; ++i) {
        RecalculateCardsAvailability(i);
    }
}

// Compares each card's cost with what is left in Reputation, so it has to be called again after
// that changes. The marks are redrawn separately by UpdateReputation.
void CardPicker::RecalculateCardsAvailability(int faction) {
    if (_region == nullptr) {
        return;
    }
    const Faction& owner = *_region->Factions[static_cast<std::size_t>(faction)];
    for (CardView* view : _cards[static_cast<std::size_t>(faction)]) {
        if (view->Card != nullptr) {
            view->SetAvailability(IsCardAvailable(*view->Card, owner));
        }
    }
}

// `slot` picks the callback to set. With `add` the new action runs after the one already there;
// otherwise it replaces it, and an empty action clears it. The first, cardless views get it too,
// while views that AddCardView makes later do not.
void CardPicker::SetEach(CardInputHandler CardView::*slot, const CardInputHandler& action, bool add) {
    for (auto& views : _cards) {
        for (CardView* view : views) {
            view->*slot = add ? CombineHandlers(view->*slot, action) : action;
        }
    }
}

void CardPicker::SetCardsTap(const CardInputHandler& action, bool add) {
    SetEach(&CardView::OnTap, action, add);
}

void CardPicker::SetCardsDrag(const CardInputHandler& action, bool add) {
    SetEach(&CardView::OnDrag, action, add);
}

void CardPicker::SetCardsDrop(const CardInputHandler& action, bool add) {
    SetEach(&CardView::OnDrop, action, add);
}

void CardPicker::SetCardsDragFailed(const CardInputHandler& action, bool add) {
    SetEach(&CardView::OnDragFailed, action, add);
}

void CardPicker::PanOnCardsEnabled(bool enabled) {
    for (auto& views : _cards) {
        for (CardView* view : views) {
            if (view->PanRecognizer() != nullptr) {
                view->PanRecognizer()->SetEnabled(enabled);
            }
        }
    }
}

float CardPicker::AnimateIn() {
    if (Factions == nullptr) {
        return 0;
    }
    Animations::HorizontalFlipIn(*Factions, 0, {}, 1);
    // Load shows faction 0 first, so its views are the ones that flip in, from the last to the
    // first.
    const auto& views = _cards[0];
    float delay = 0.4f;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        Animations::VerticalFlipIn(**it, delay, {}, 1);
        delay += 0.1f;
    }
    // The marks and arrows follow one step after the last card. With five views the cards start at
    // 0.4 to 0.8, the marks at 0.9, and the method returns 1.0.
    const float d = 0.4f + 0.1f * static_cast<float>(views.size());
    Animations::HorizontalFlipIn(*_repLeft, d, {}, 1);
    Animations::HorizontalFlipIn(*_repSpent, d, {}, 1);
    Animations::ApplyColor(*_left, Palette::MiddleGray, d);
    Animations::ApplyColor(*_right, Palette::MiddleGray, d);
    return d + 0.1f;
}

float CardPicker::AnimateOut(std::function<void()> callback) {
    if (Factions == nullptr) {
        // The callback still comes when nothing was loaded, so the caller is not left waiting.
        if (callback) {
            callback();
        }
        return 0;
    }
    _left->SetColor(Palette::WhiteTransparent);
    _right->SetColor(Palette::WhiteTransparent);
    Animations::HorizontalFlipOut(*_repLeft, 0.1f);
    Animations::HorizontalFlipOut(*_repSpent, 0.1f);
    // Unlike AnimateIn this takes the faction now selected; the clamp keeps the index inside
    // _cards.
    const auto& views = _cards[static_cast<std::size_t>(std::clamp(Factions->SelectedId(), 0, FactionCount - 1))];
    float delay = 0.2f;
    for (CardView* view : views) {
        Animations::VerticalFlipOut(*view, delay, std::nullopt);
        delay += 0.1f;
    }
    // The carousel leaves together with the last card: five views start at 0.2 to 0.6, and e is
    // 0.1 + 0.5 = 0.6. The value returned is that start, while the callback goes with the
    // carousel's flip.
    const float e = 0.1f + 0.1f * static_cast<float>(views.size());
    Animations::HorizontalFlipOut(*Factions, e, std::move(callback));
    return e;
}

}  // namespace Alpha

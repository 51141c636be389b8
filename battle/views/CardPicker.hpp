#pragma once

#include "battle/views/CardInputHandler.hpp"
#include "ui/controls/KGUI.hpp"

#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace Alpha {

class Card;
class CardView;
class CarrouselListBox;
class CarrouselMenu;
class Faction;
class KSprite;
class KText;
class Region;

// The card collection browser of the army hall in army building and army management: a
// carousel of the home region's six factions, under it the selected faction's budget as a
// row of letters X (black for what is left, grey for what is spent) and, at the bottom, a
// row with the faction's new-card slot first and its unlocked cards. A card may be picked
// while its faction is neither jailed nor at war and its cost fits into what is left of the
// faction's budget. The hall binds the cards' input and changes Reputation as cards come
// and go (ArmyBuilding). Every card view is a child of the picker and goes with it.
class CardPicker final : public KGUI {
public:
    static constexpr float CARDS_MARGIN = 180.0f;
    static constexpr int FactionCount = 6;

    // Builds the picker over the current session's home region.
    void Load() override;

    // 7 while the war tutorial runs, else the faction's reputation.
    int GetFactionReputation(const Faction& faction) const;
    bool IsCardAvailable(const Card& card, const Faction& faction) const;
    // Shows only the faction's views in the card row.
    void UpdateCardsView(int activeFactionId);
    // The budget row of faction `selected`.
    void UpdateReputation(int selected);
    // After a card pack: levels and numbers from the profile, new views for newly unlocked
    // types (sorted by cost, highest first, after the new-card slot).
    void UpdateCards();
    void RecalculateCardsAvailability();
    void RecalculateCardsAvailability(int faction);

    // For every view of every faction, the slots included; `add` keeps the old handler too.
    void SetCardsTap(const CardInputHandler& action, bool add);
    void SetCardsDrag(const CardInputHandler& action, bool add);
    void SetCardsDrop(const CardInputHandler& action, bool add);
    void SetCardsDragFailed(const CardInputHandler& action, bool add);
    void PanOnCardsEnabled(bool enabled);

    float AnimateIn();
    float AnimateOut(std::function<void()> callback);

    // Per faction index: the new-card slot first, then the faction's card views.
    const std::vector<CardView*>& FactionViews(int faction) const { return _cards[static_cast<std::size_t>(faction)]; }
    const Region* HomeRegion() const { return _region; }
    KText* RepLeft() const { return _repLeft; }
    KText* RepSpent() const { return _repSpent; }

    CarrouselMenu* Factions = nullptr;
    CarrouselListBox* CardsMenu = nullptr;
    std::array<int, FactionCount> Reputation{};

private:
    CardView& AddCardView(const Faction& faction, Card card);
    void SetEach(CardInputHandler CardView::*slot, const CardInputHandler& action, bool add);
    void SortFaction(int faction);

    Region* _region = nullptr;
    std::array<std::vector<CardView*>, FactionCount> _cards;
    // The cards the views show; a deque keeps them in place as it grows.
    std::deque<Card> _shown;
    KText* _repLeft = nullptr;
    KText* _repSpent = nullptr;
    KSprite* _left = nullptr;
    KSprite* _right = nullptr;
};

}  // namespace Alpha

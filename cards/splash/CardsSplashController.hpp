#pragma once

#include "cards/rules/CardPools.hpp"
#include "cards/rules/CardStatus.hpp"
#include "core/RandomGenerator.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/gameplay/ICardsSplashScreen.hpp"
#include "ui/controls/KGUI.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Alpha {

class Card;
class CardView;
class KSlicedButton;
class KSlicedSprite;

// The card splash: random cards dealt face down over the current screen, turned over one
// by tap (through the card sheet, which adds the copy) or all at once (the copy rule
// applied as each flips). A pack of ten, the scenario's reward cards and a single bought
// card all become cards of the collection here. An unfinished splash is saved with the
// game and restored face up where it was turned (CardsSplashSaver).
class CardsSplashController final : public KGUI, public ICardsSplashScreen {
public:
    static constexpr const char* ObjectName = "CardsSplashController";

    // The quest panel's button as the splash hides it while it is shown; app/ installs it,
    // and without it the button is left alone.
    struct QuestButton {
        std::function<bool()> Visible;
        std::function<void(bool visible, bool animate)> SetVisible;
    };
    static void SetQuestButton(QuestButton button) { s_questButton = std::move(button); }
    // The next splash's deal starts by reseeding the shared generator with `seed`, so that
    // a script deals the same cards however many draws came before (scripts' seed-deal).
    static void SeedNextDeal(std::uint64_t seed) { s_nextDealSeed = seed; }

    // A new "CardsSplashController", under `parent` when one is given.
    static CardsSplashController& Create(platform::SceneObject* parent = nullptr);

    // One random card of `faction` in place of `cardView`, which is destroyed.
    void Load(CardView& cardView, const Faction& faction) override;
    // Five random cards of home factions, then the reward card.
    void Load(CardType reward) override;
    void Load(int cardsCount) override;
    // The background and the open-all button, once the cards are there.
    void Load() override;

    void Show(bool animate, DialogHandler beforeClose) override;
    void Show(std::function<void()> beforeClose) override;
    void Close(DialogResult result, bool animate);
    // Refused: the splash closes itself.
    void Close(std::function<void()> callBack) override;

    void SaveState(GameSession& session) override;
    void LoadState(GameSession& session) override;

    bool AllOpened() const;
    int CardsCount() const { return static_cast<int>(_cards.size()); }
    CardStatus Status(int slot) const { return _isOpened[static_cast<std::size_t>(slot)]; }
    CardView* CardAt(int slot) const { return _cards[static_cast<std::size_t>(slot)].Get(); }
    CardType TypeAt(int slot) const;
    KSlicedButton* Button() const { return _button; }
    KSlicedSprite* Background() const { return _back; }

private:
    void PlaceAtCentre();
    const Faction* HomeFaction(int index) const;
    // Deals and adds `count` closed cards of random home factions.
    void DealRandom(int count);
    void AddCard(std::unique_ptr<Card> card, CardView& view, CardStatus status);
    CardView& CreateCardView(CardType type, const Faction& faction);
    CardView& CreateOpenedView(Card& card, CardStatus status);
    void LoadButton(bool forceOk);
    void ShowOkButton();
    void ShowOne(bool animate);
    void ShowSeveral(bool animate);
    int SlotOf(const CardView& view) const;
    void OnCardTapped(CardView& view);
    void OnOpenedTapped(CardView& view);
    void OpenAllCardsHandler();
    void OpenOneOfAll(int slot);
    void FlyOff(bool destroyAfter);

    // The shared generator, reseeded first when a deal's seed was asked for.
    static RandomGenerator& DealGenerator();

    static inline QuestButton s_questButton;
    static inline std::optional<std::uint64_t> s_nextDealSeed;

    KSlicedSprite* _back = nullptr;
    std::vector<platform::WeakHandle<CardView>> _cards;
    std::vector<CardStatus> _isOpened;
    // The dealt cards the views show, slot by slot; the views point at them.
    std::vector<std::unique_ptr<Card>> _dealt;
    DialogHandler _beforeClose;
    bool _questControlVisible = false;
    KSlicedButton* _button = nullptr;
    CardPools _cardsDataCache;

    friend class CardsSplashSaver;
};

}  // namespace Alpha

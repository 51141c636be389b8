/*
 * Writes a card splash into the session as a card count plus a type and a status for each slot,
 * and rebuilds the splash from those values. Save and Load meet only through the key names, so a
 * key changed in one must change in the other. Load appends to the splash's parallel lists of
 * cards, statuses and views, which must stay equal in length because one slot number indexes them
 * all.
 */
#include "cards/splash/CardsSplashSaver.hpp"

#include "battle/rules/Card.hpp"
#include "battle/rules/saved_values.hpp"
#include "battle/views/CardView.hpp"
#include "cards/splash/CardsSplashController.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/session/GameSession.hpp"
#include "platform/io/Log.hpp"

#include <memory>
#include <string>

namespace Alpha {
namespace {

// Slot 3 of "CSpl_Card" becomes "CSpl_Card3".
std::string Indexed(const char* key, std::size_t slot) {
    return std::string(key) + std::to_string(slot);
}

}  // namespace

void CardsSplashSaver::Save(GameSession& session) const {
    session.AddValue("CSpl_CardsCount", static_cast<std::int32_t>(_splash._cards.size()));
    for (std::size_t i = 0; i < _splash._dealt.size(); ++i) {
        session.AddValue(Indexed("CSpl_Card", i), static_cast<std::int32_t>(_splash._dealt[i]->GetType()));
        session.AddValue(Indexed("CSpl_CardOpened", i), static_cast<std::int32_t>(_splash._isOpened[i]));
    }
}

void CardsSplashSaver::Load(GameSession& session) {
    // With no saved count the loop is skipped, and only the closing Load of the splash runs.
    const std::int32_t count = ReadSavedInt(session, "CSpl_CardsCount").value_or(0);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const std::optional<std::int32_t> type = ReadSavedInt(session, Indexed("CSpl_Card", slot));
        // A missing status counts as 0 and passes the range check below, while a missing type
        // drops the slot.
        const std::int32_t status = ReadSavedInt(session, Indexed("CSpl_CardOpened", slot)).value_or(0);
        // A damaged save names types or statuses that do not exist: such a slot is dropped.
        if (!type || *type < 0 || *type >= CardTypeCount || status < 0 || status > 3) {
            platform::Log::Warning("CardsSplashController: a saved card " + std::to_string(i) +
                                   " is not valid");
            // Nothing has been appended yet, so the lists stay in step and later cards move down
            // one slot.
            continue;
        }
        const auto cardType = static_cast<CardType>(*type);
        const auto cardStatus = static_cast<CardStatus>(status);
        auto card = std::make_unique<Card>(Card::FromProfile(cardType));
        if (cardStatus == CardStatus::Closed) {
            // The faction is not saved; it is found again through the card type's library row.
            const CardData& row = CardsLibrary::Cards()[static_cast<std::size_t>(cardType)];
            const Faction* faction = _splash.HomeFaction(row.Faction);
            if (faction == nullptr) {
                continue;
            }
            CardView& view = _splash.CreateCardView(cardType, *faction);
            _splash.AddCard(std::move(card), view, cardStatus);
        } else {
            // Taken before the move: the card keeps its heap address when its owner goes into the
            // list, so the view can refer to it.
            Card& kept = *card;
            _splash._dealt.push_back(std::move(card));
            _splash._isOpened.push_back(cardStatus);
            _splash._cards.emplace_back(nullptr);
            _splash._cards.back() = &_splash.CreateOpenedView(kept, cardStatus);
        }
    }
    _splash.Load();
}

}  // namespace Alpha

#include "cards/rules/CardCopyRule.hpp"

#include "core/cards/CardData.hpp"
#include "core/profile/AchievementProgress.hpp"

namespace Alpha {

int CardCopyRule::LevelCount(const CardData& card) {
    return static_cast<int>(card.HP.size());
}

CardStatus CardCopyRule::Apply(const CardData& card) {
    const int level = card.Level();
    if (level <= 0) {
        card.Unlock();
        return CardStatus::NewCard;
    }
    if (level >= LevelCount(card)) {
        return CardStatus::Opened;
    }
    const int collected = card.Collected() + 1;
    if (collected < level) {
        card.SetCollected(collected);
        return CardStatus::Opened;
    }
    card.SetLevel(level + 1);
    card.SetCollected(0);
    return CardStatus::LevelUp;
}

CardStatus CardCopyRule::Predict(const CardData& card, int cardLevel) {
    const int level = card.Level();
    if (level <= 0) {
        return CardStatus::NewCard;
    }
    // The bound is the stored level's, as Apply has it: a card shown below its stored level
    // (a damaged profile) must not promise a level-up that the top level refuses.
    if (card.Collected() == cardLevel - 1 && level < LevelCount(card)) {
        return CardStatus::LevelUp;
    }
    return CardStatus::Opened;
}

void CardCopyRule::CountResearch(const CardData& card) {
    if (card.Level() == 2) {
        AchievementProgress::IncreaseBy("Researcher", 1);
    }
}

}  // namespace Alpha

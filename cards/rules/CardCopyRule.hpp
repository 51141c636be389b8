#pragma once

#include "cards/rules/CardStatus.hpp"

namespace Alpha {

struct CardData;

// The one rule by which a copy of a card type enters the player's collection (profile
// level L, 0 for locked, and collected copies Q): a locked type unlocks at level 1; below
// the top level a copy adds to Q, and when Q reaches L the type goes up a level and Q
// starts again at 0; at the top level a copy changes nothing. So level L needs L copies.
class CardCopyRule {
public:
    // The number of levels of a type: the length of its health table.
    static int LevelCount(const CardData& card);

    // Writes one copy into the profile and answers what it did. "Researcher" is not advanced
    // here: callers that show the level-up do it through CountResearch.
    static CardStatus Apply(const CardData& card);

    // What Apply will answer for a card dealt at `cardLevel` (its level when dealt, at least
    // 1), read before the copy is written: the card dialog plays its sound and the splash
    // stores the status before the dialog writes the copy.
    static CardStatus Predict(const CardData& card, int cardLevel);

    // Advances "Researcher" when the type has just reached level 2: it counts the types
    // that ever went up.
    static void CountResearch(const CardData& card);
};

}  // namespace Alpha

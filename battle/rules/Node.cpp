/*
 * Holds one position of the search tree and scores it for the mover. The constructor clones both
 * armies into fixed sides, CreateChild copies the whole board so that an action tried on a child
 * leaves its parent unchanged, and InnerWeight carries the best score up from the descendants.
 */
#include "battle/rules/Node.hpp"

#include <algorithm>

namespace Alpha::CCG {

Node::Node(const Army& player, const Army& enemy, bool heroProtected) {
    Position.Armies = {player.Clone(), enemy.Clone()};
    Position.Side(WaitingSide).IsPlayer = true;
    Position.Side(MoverSide).IsPlayer = false;
    Position.HeroProtected = heroProtected;
}

Node& Node::CreateChild() {
    auto child = std::unique_ptr<Node>(new Node());
    child->Depth = Depth + 1;
    child->Position = Position;
    child->Parent = this;
    Children.push_back(std::move(child));
    return *Children.back();
}

// The mover's loss is tested first, so a position where both armies have lost scores WeightMin.
Weight Node::GetWeight() const {
    const Weight mover = ArmyWeight(Enemy());
    if (mover == WeightMin) {
        return WeightMin;
    }
    const Weight waiting = ArmyWeight(Player());
    if (waiting == WeightMin) {
        return WeightMax;
    }
    return mover - waiting;
}

// A node weighing 2 with leaf children weighing 5 and 1 returns 5; a leaf returns its own weight.
Weight Node::InnerWeight() const {
    Weight best = GetWeight();
    for (const auto& child : Children) {
        best = std::max(best, child->InnerWeight());
    }
    return best;
}

std::string Node::ToString() const {
    std::string party;
    for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
        const Card* card = Enemy().Party.At(slot);
        party += slot > 0 ? "; " : "";
        party += card == nullptr ? std::string("null")
                                 : std::string(CardTypeName(card->GetType())) + " (" + std::to_string(card->HP()) +
                                       "/" + std::to_string(card->ATK()) + ")";
    }
    std::string hand;
    for (int i = 0; i < Enemy().Hand.Count(); ++i) {
        hand += (i > 0 ? "; " : "") + std::string(CardTypeName(Enemy().Hand.At(i)->GetType()));
    }
    return "Party: [" + party + "]\nHand: [" + hand + "]";
}

}  // namespace Alpha::CCG

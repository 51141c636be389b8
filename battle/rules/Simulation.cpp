/*
 * Searches the mover's actions by trying each candidate on a copied board and comparing the
 * resulting weights. Execute calls Search, which builds the root and hands it to Step; Step picks
 * the kinds of action to try, and HitHero, HitUnits and Plays add one child for each action. A
 * child's action is recorded in the slots and hand positions of its parent, so the chosen child of
 * the root can be returned as it is. The random generator is shared by the whole search, so the
 * order of expansion affects the draws.
 */
#include "battle/rules/Simulation.hpp"

#include "battle/rules/Abilities.hpp"
#include "battle/rules/Combat.hpp"
#include "battle/rules/Triggers.hpp"

namespace Alpha::CCG {
namespace {

// The mask has one entry for each party slot, and the hero's entry follows them.
constexpr int HeroEntry = CardsCollection::PartySlots;

std::int64_t CardsOf(const Board& board) {
    std::int64_t cards = 0;
    for (const Army& army : board.Armies) {
        cards += army.Hand.Count();
        for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
            cards += army.Party.At(slot) != nullptr ? 1 : 0;
        }
    }
    return cards;
}

// The attack of the party's cards that may attack now.
std::int64_t ReadyAttack(const Army& army) {
    std::int64_t attack = 0;
    for (int slot = 0; slot < CardsCollection::PartySlots; ++slot) {
        if (const Card* card = army.Party.At(slot); card != nullptr && card->AbleToAttack()) {
            attack += card->ATK();
        }
    }
    return attack;
}

}  // namespace

Node::Action Simulation::Execute(const Army& player, const Army& enemy, bool heroProtected) {
    const std::unique_ptr<Node> root = Search(player, enemy, heroProtected);
    const Weight rootWeight = root->GetWeight();
    const Node* best = nullptr;
    // The comparison below is strict, so the first of several equal children wins, and a child
    // whose best weight is WeightMin is never chosen.
    Weight bestWeight = WeightMin;
    for (const auto& child : root->Children) {
        const Weight inner = child->InnerWeight();
        if (inner > bestWeight) {
            bestWeight = inner;
            best = child.get();
        }
    }
    // With a root weight of 10, a best weight of 6 differs by -4 and is still played, while 5
    // differs by -5 and ends the turn.
    if (best != nullptr && DifferenceAtLeast(bestWeight, rootWeight, EndTurnThreshold)) {
        return best->RecAction;
    }
    return {};
}

std::unique_ptr<Node> Simulation::Search(const Army& player, const Army& enemy, bool heroProtected) {
    auto root = std::make_unique<Node>(player, enemy, heroProtected);
    // The counters are not reset here, so they add up over repeated searches on one object.
    ++_stats.Nodes;
    _stats.CardCopies += CardsOf(root->Position);
    Step(*root);
    return root;
}

Node& Simulation::Child(Node& node) {
    Node& child = node.CreateChild();
    ++_stats.Nodes;
    _stats.CardCopies += CardsOf(child.Position);
    return child;
}

void Simulation::Step(Node& node) {
    const auto mask = node.Position.GetTargetsMask(Node::WaitingSide);
    bool lethal = false;
    // Lethal when the ready attackers together reach the hero's HP: attacks of 3 and 4 against 7
    // HP qualify.
    if (mask[HeroEntry] && ReadyAttack(node.Enemy()) >= node.Player().Hero.HP()) {
        HitHero(node);
        lethal = true;
    }
    // The mover is in danger when it has no taunter and the other army's ready attack reaches its
    // hero's HP. Lethal and danger can both hold, and then hero hits and card hits are both tried.
    const bool danger =
        node.Enemy().Party.GetTaunters().Empty() && ReadyAttack(node.Player()) >= node.Enemy().Hero.HP();
    if (danger) {
        HitUnits(node, mask);
    } else if (!lethal) {
        HitUnits(node, mask);
        if (mask[HeroEntry]) {
            HitHero(node);
        }
        Plays(node);
    }
    // The root at depth 0 expands its children, and those at depth 1 still add children of their
    // own; the resulting nodes at depth 2 are only weighed.
    if (node.Depth < TREE_DEPTH) {
        for (const auto& child : node.Children) {
            Step(*child);
        }
    }
}

void Simulation::HitHero(Node& node) {
    for (int source = 0; source < CardsCollection::PartySlots; ++source) {
        const Card* attacker = node.Enemy().Party.At(source);
        if (attacker == nullptr || !attacker->AbleToAttack()) {
            continue;
        }
        const CardId id = attacker->Id;
        Node& child = Child(node);
        // The attack runs on the child's board, where the same id finds the copied attacker;
        // `node` stays as it was for the next source.
        Combat::Hit({child.Position, _random}, id, UnitRef::Hero(Node::WaitingSide), {});
        child.Enemy().Party.UpdateAttackAvailability();
        child.RecAction = {Node::Action::Type::Hit, source, -1, {}};
    }
}

void Simulation::HitUnits(Node& node, const std::array<bool, CardsCollection::PartySlots + 1>& mask) {
    for (int target = 0; target < CardsCollection::PartySlots; ++target) {
        const Card* defender = node.Player().Party.At(target);
        // The mask and the defender come from the parent's board, which the hits on children do
        // not alter, so both hold for the whole loop.
        if (!mask[static_cast<std::size_t>(target)] || defender == nullptr) {
            continue;
        }
        for (int source = 0; source < CardsCollection::PartySlots; ++source) {
            const Card* attacker = node.Enemy().Party.At(source);
            if (attacker == nullptr || !attacker->AbleToAttack()) {
                continue;
            }
            const CardId attackerId = attacker->Id;
            const CardId defenderId = defender->Id;
            Node& child = Child(node);
            Combat::Hit({child.Position, _random}, attackerId, {Node::WaitingSide, defenderId}, {});
            child.Enemy().Party.UpdateAttackAvailability();
            child.RecAction = {Node::Action::Type::Hit, source, target, {}};
        }
    }
}

void Simulation::Plays(Node& node) {
    // Only the first empty slot is tried, so a card yields one child rather than one for each free
    // slot; a full party yields none.
    const int slot = node.Enemy().Party.FirstEmptySlot();
    if (slot < 0) {
        return;
    }
    for (int position = 0; position < node.Enemy().Hand.Count(); ++position) {
        const Card& card = *node.Enemy().Hand.At(position);
        const int cost = card.Data().Cost;
        if (cost > node.Enemy().Power()) {
            continue;
        }
        Node& child = Child(node);
        Army& mover = child.Enemy();
        std::optional<Card> played = mover.Hand.Take(position);
        const CardId id = mover.Party.Insert(slot, std::move(*played)).Id;
        // The cost was checked against the parent's power, which the child copied: 5 power and a
        // cost of 3 leave 2 for a second action.
        mover.SetPower(mover.Power() - cost);
        const BattleContext context{child.Position, _random};
        AbilityRecord record = Abilities::OnCardPlay(context, id, Node::WaitingSide, nullptr, {});
        // Run right after the play, so that what it changes already counts in the child's weight.
        Triggers::RunEndOfTurn(context, id);
        child.RecAction = {Node::Action::Type::Play, position, slot, std::move(record)};
    }
}

}  // namespace Alpha::CCG

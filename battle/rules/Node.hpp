#pragma once

#include "battle/rules/AbilityRecord.hpp"
#include "battle/rules/Board.hpp"
#include "battle/rules/weight.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Alpha::CCG {

// One position of the AI's search: its own copy of both armies (the waiting army on the
// player's side of its board, the mover on the enemy's), the action that led here and the
// positions one action further. A node owns everything it holds.
class Node {
public:
    // One action of the mover. Hit: Source is the attacker's party slot, Target the waiting
    // army's slot or -1 for its hero. Play: Source is the hand position, Target the party
    // slot, AbilitiesData the play's random choices. EndTurn: 0, 0 and no data.
    struct Action {
        enum class Type : std::int32_t { Hit = 0, Play = 1, EndTurn = 2 };
        Type Move = Type::EndTurn;
        std::int32_t Source = 0;
        std::int32_t Target = 0;
        AbilityRecord AbilitiesData;

        bool operator==(const Action&) const = default;
    };

    static constexpr int WaitingSide = PlayerSide;
    static constexpr int MoverSide = EnemySide;

    // The root: the AI's copies of both armies (Card::Clone: no handlers), with the flag
    // that protects heroes during the home-invasion tutorial.
    Node(const Army& player, const Army& enemy, bool heroProtected);

    // A child holding a full copy of this node's armies, one deeper, appended to Children.
    Node& CreateChild();

    Army& Player() { return Position.Side(WaitingSide); }
    Army& Enemy() { return Position.Side(MoverSide); }
    const Army& Player() const { return Position.Side(WaitingSide); }
    const Army& Enemy() const { return Position.Side(MoverSide); }

    // The mover's weight against the waiting army's: WeightMin when the mover has lost,
    // WeightMax when the waiting army has, else the difference.
    Weight GetWeight() const;
    // The best weight reachable from here: the larger of this node's and its children's.
    Weight InnerWeight() const;

    // "Party: [..]\nHand: [..]" of the mover, for inspection.
    std::string ToString() const;

    int Depth = 0;
    Board Position;
    Action RecAction;
    std::vector<std::unique_ptr<Node>> Children;
    const Node* Parent = nullptr;

private:
    Node() = default;
};

}  // namespace Alpha::CCG

#pragma once

#include "core/cards/CardType.hpp"
#include "core/world/Multiverse.hpp"

#include <functional>
#include <string>

namespace Alpha {

class GameSession;

// One row of the scenario table: a fixed challenge with its own world, a turn limit told in
// its task, a comic before the start, a win and a loss condition and the card its first win
// gives. The campaign is the row of Id -1. Texts and art are looked up by the Id.
class Scenario {
public:
    using StartAction = std::function<void(GameSession&)>;
    using Trigger = std::function<bool(GameSession&)>;

    // -1 the campaign, 0 and more the scenarios.
    int Id = -1;
    Multiverse::Worlds World = Multiverse::Worlds::Default;
    // The limit told in the task text.
    int Turns = 0;
    // Comic slides shown before the start.
    int ComixLength = 0;
    // Run once on a new session for the scenario, right after its world exists; never on a
    // loaded one. Empty: nothing to do.
    StartAction OnStart;
    CardType Reward = CardType::Soltane;
    // Asked after every turn, the win first; empty never fires.
    Trigger LooseTrigger;
    Trigger WinTrigger;

    // Texts of "Scenario{Id}.Name", ".Description", ".Comix{i}"; the task's {0} is Turns.
    std::string Name() const;
    std::string Description() const;
    std::string Task() const;
    std::string ComixText(int i) const;
    // Sprite name "Scenario{Id}", not localised.
    std::string Art() const;
    // Resource path of slide i's voice clip in the current language,
    // "Audio/Scenarios/{Id}/{language}/{i}"; the sound manager loads it.
    std::string ComixVoicePath(int i) const;
};

}  // namespace Alpha

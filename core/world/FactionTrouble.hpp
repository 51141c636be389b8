#pragma once

#include "core/world/Trouble.hpp"

#include <cstdint>

namespace Alpha {

// The one trouble a faction may have at a time: a plot, a war or an assassination attempt.
class FactionTrouble : public Trouble {
public:
    enum class Types : std::uint8_t { Plot = 0, War = 1, Attempt = 2 };

    // For a record about to be read; call Create() once `Type` is known.
    FactionTrouble() = default;
    // Started on the current session's turn.
    explicit FactionTrouble(Types type);

    // Fills Id, Name and KeyName from `Type`.
    void Create();

    Types Type = Types::Plot;
};

}  // namespace Alpha

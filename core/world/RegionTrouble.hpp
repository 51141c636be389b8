#pragma once

#include "core/world/Trouble.hpp"

#include <cstdint>

namespace Alpha {

// The one region-wide trouble a region may suffer at a time: a cataclysm or a plague.
class RegionTrouble : public Trouble {
public:
    enum class Types : std::uint8_t { Cataclysm = 0, Plague = 1 };

    // For a record about to be read; call Create() once `Type` is known.
    RegionTrouble() = default;
    // Started on the current session's turn.
    explicit RegionTrouble(Types type);

    // Fills Id, Name and KeyName from `Type`.
    void Create();

    Types Type = Types::Cataclysm;
};

}  // namespace Alpha

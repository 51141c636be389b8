#pragma once

#include "framework/data/JsonCell.hpp"
#include "framework/data/JsonKey.hpp"

#include <utility>

namespace Ostra::Json {

// One place in an object's sequence of members: vacated places hold a Vacant value.
struct JsonSlot {
    // Spelled out: clang 14 has no parenthesised aggregate initialisation for EmplaceBack.
    JsonSlot(JsonKey k, JsonCell v) : key(std::move(k)), value(std::move(v)) {}
    JsonKey key;
    JsonCell value;
    bool Used() const { return value.HeldKind() != JsonCell::Kind::Vacant; }
};

}  // namespace Ostra::Json

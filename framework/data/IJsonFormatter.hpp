#pragma once

#include "framework/data/JsonNode.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace Ostra::Json {

// A way of storing a JSON tree as bytes, implemented by the text and the binary format;
// storage layers take any of them. Trees travel as whole byte buffers: files are read whole
// and written by one safe write.
class IJsonFormatter {
public:
    // Deepest nesting of containers the readers accept; deeper input raises FormatError,
    // so outside data can never exhaust the stack of the recursive readers and writers.
    static constexpr int MaxDepth = 512;

    virtual ~IJsonFormatter() = default;

    // Appends the bytes of `node` (null: JSON null) to `stream`.
    virtual void Serialize(std::vector<std::uint8_t>& stream, const JsonNodePtr& node) = 0;
    // The tree stored at the start of `stream`.
    virtual JsonNodePtr Deserialize(std::span<const std::uint8_t> stream) = 0;
};

}  // namespace Ostra::Json

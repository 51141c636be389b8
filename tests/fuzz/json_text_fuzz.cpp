// Feeds arbitrary bytes to the lenient text reader. Any tree it accepts must print both
// ways, and its binary form must read back to a tree that prints the same text, since the
// binary format keeps every value exactly.

#include "framework/data/JsonBinaryFormatter.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonStringFormatter.hpp"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Ostra::Json;
    JsonNodePtr tree;
    try {
        tree = JsonStringFormatter().Deserialize(std::span<const std::uint8_t>(data, size));
    } catch (const std::exception&) {
        return 0;  // malformed text is refused with an error, which is fine
    }
    JsonStringFormatter text;
    const std::string minified = text.Serialize(tree, true);
    text.Serialize(tree, false);

    JsonBinaryFormatter binary;
    const JsonNodePtr copy = binary.Deserialize(binary.Serialize(tree));
    if (text.Serialize(copy, true) != minified) {
        std::abort();
    }
    return 0;
}

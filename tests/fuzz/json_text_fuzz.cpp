// Feeds arbitrary bytes to the lenient text reader. Any tree it accepts must print both
// ways, and its binary form must read back to a tree that prints the same text, since the
// binary format keeps every value exactly. A tree walked through its nodes (which gives
// every value held in place a node) prints the same text too, and a container kept from it
// outlives the tree.

#include "framework/data/JsonBinaryFormatter.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonStringFormatter.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>

namespace {

// Asks for every value under `node` as a node; `kept` ends as the last container met.
void WalkNodes(const Ostra::Json::JsonNodePtr& node, Ostra::Json::JsonNodePtr& kept) {
    if (node == nullptr) {
        return;
    }
    if (const auto* array = node->AsArray()) {
        kept = node;
        for (const Ostra::Json::JsonNodePtr& element : *array) {
            WalkNodes(element, kept);
        }
    } else if (const auto* object = node->AsObject()) {
        kept = node;
        for (const auto member : *object) {
            WalkNodes(member.value, kept);
        }
    }
}

}  // namespace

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

    JsonNodePtr kept;
    WalkNodes(tree, kept);
    if (text.Serialize(tree, true) != minified || binary.Serialize(tree) != binary.Serialize(copy)) {
        std::abort();
    }
    const std::string keptText = text.Serialize(kept, true);
    tree.reset();
    if (text.Serialize(kept, true) != keptText) {
        std::abort();
    }
    return 0;
}

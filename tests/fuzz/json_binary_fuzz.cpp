// Feeds arbitrary bytes to the binary reader. Any tree it accepts must write back, and
// after that one normalisation (non-zero booleans become 1, counts of empty containers 0)
// writing is stable: reading the written bytes and writing again gives the same bytes.
// Every accepted tree must also print as text.

#include "framework/data/JsonBinaryFormatter.hpp"
#include "framework/data/JsonNode.hpp"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Ostra::Json;
    JsonBinaryFormatter binary;
    JsonNodePtr tree;
    try {
        tree = binary.Deserialize(std::span<const std::uint8_t>(data, size));
    } catch (const std::exception&) {
        return 0;  // truncated or malformed records are refused with an error
    }
    const std::vector<std::uint8_t> written = binary.Serialize(tree);
    if (binary.Serialize(binary.Deserialize(written)) != written) {
        std::abort();
    }
    if (tree) {
        tree->ToJsonString(true);
        tree->ToJsonString(false);
    }
    return 0;
}

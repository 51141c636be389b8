// Feeds arbitrary bytes to the stand-in game service's record reader. Bytes it refuses raise
// an error; a record it takes writes a text that reads back to the same scores.

#include "platform/sdk/ServiceRecord.hpp"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::sdk::ServiceRecord;
    ServiceRecord record;
    try {
        record = ServiceRecord::Parse(std::span<const std::uint8_t>(data, size));
    } catch (const std::exception&) {
        return 0;  // damage is refused with an error, which is fine
    }
    const std::string text = record.Text();
    const ServiceRecord again =
        ServiceRecord::Parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (again.achievements != record.achievements || again.leaderboards != record.leaderboards) {
        std::abort();
    }
    return 0;
}

#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The raw content of a file under the built asset folder ("petitiondb", the text table),
// loaded by resource path through Resources::Load<BytesAsset>.
class BytesAsset {
public:
    explicit BytesAsset(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    // The bytes read as UTF-8 text.
    std::string_view Text() const { return {reinterpret_cast<const char*>(_bytes.data()), _bytes.size()}; }

private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace platform

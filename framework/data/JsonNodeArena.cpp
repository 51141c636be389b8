#include "framework/data/JsonNodeArena.hpp"

#include <cstring>
#include <new>

namespace Ostra::Json {

void* JsonNodeArena::AllocateSlow(std::size_t bytes, std::size_t alignment) {
    // Aligned to at most what operator new gives a block.
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        throw std::bad_alloc();
    }
    if (bytes > kLargeBytes) {
        _largeBlocks.emplace_back(new std::byte[bytes]);
        return _largeBlocks.back().get();
    }
    std::size_t offset = (_used + alignment - 1) / alignment * alignment;
    if (_blocks.empty() || offset + bytes > kBlockBytes) {
        _blocks.emplace_back(new std::byte[kBlockBytes]);
        offset = 0;
    }
    _used = offset + bytes;
    return _blocks.back().get() + offset;
}

std::string_view JsonNodeArena::CopyText(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    auto* copy = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}

void JsonNodeArena::Release(std::int64_t count) noexcept {
    if (_live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        delete this;
    }
}

}  // namespace Ostra::Json

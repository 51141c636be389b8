#include "framework/data/JsonNodeArena.hpp"

#include <cstring>
#include <new>

namespace Ostra::Json {

JsonNodeArena::~JsonNodeArena() {
    for (std::byte* block : _blocks) {
        ::operator delete(block, std::align_val_t(kBlockBytes));
    }
    for (std::byte* block : _largeBlocks) {
        ::operator delete[](block);
    }
}

void* JsonNodeArena::AllocateSlow(std::size_t bytes, std::size_t alignment) {
    // Aligned to at most what operator new gives a block.
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        throw std::bad_alloc();
    }
    if (bytes > kLargeBytes) {
        _largeBlocks.reserve(_largeBlocks.size() + 1);
        _largeBlocks.push_back(new std::byte[bytes]);
        return _largeBlocks.back();
    }
    std::size_t offset = (_used + alignment - 1) / alignment * alignment;
    if (_blocks.empty() || offset + bytes > kBlockBytes) {
        _blocks.reserve(_blocks.size() + 1);
        auto* block = static_cast<std::byte*>(::operator new(kBlockBytes, std::align_val_t(kBlockBytes)));
        JsonNodeArena* self = this;
        std::memcpy(block, &self, sizeof self);
        _blocks.push_back(block);
        offset = kHeaderBytes;
    }
    _used = offset + bytes;
    return _blocks.back() + offset;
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

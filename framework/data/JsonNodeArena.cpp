/*
 * Gets the blocks that the inline Allocate carves up, and serves the requests that do not fit the
 * current one. Requests above 16 KiB take a block of their own and leave _used as it was, so small
 * ones go on filling the current block.
 */
#include "framework/data/JsonNodeArena.hpp"

#include <cstring>
#include <new>

namespace Ostra::Json {

JsonNodeArena::~JsonNodeArena() {
    for (std::byte* block : _blocks) {
        ::operator delete(block, std::align_val_t(kBlockBytes));
    }
    for (std::byte* block : _largeBlocks) {
        ::operator delete(block, std::align_val_t(kBlockBytes));
    }
}

std::byte* JsonNodeArena::NewBlock(std::size_t bytes) {
    auto* block = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(kBlockBytes)));
    JsonNodeArena* self = this;
    std::memcpy(block, &self, sizeof self);
    return block;
}

void* JsonNodeArena::AllocateSlow(std::size_t bytes, std::size_t alignment) {
    // Aligned to at most what operator new gives a block.
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        throw std::bad_alloc();
    }
    if (bytes > kLargeBytes) {
        if (bytes > SIZE_MAX - kHeaderBytes) {
            throw std::bad_alloc();
        }
        // Reserving first means push_back cannot fail once the new block exists, which would leak
        // it.
        _largeBlocks.reserve(_largeBlocks.size() + 1);
        _largeBlocks.push_back(NewBlock(kHeaderBytes + bytes));
        return _largeBlocks.back() + kHeaderBytes;
    }
    // Rounds up to the alignment: _used 21 with alignment 8 gives 28 / 8 * 8 = 24.
    std::size_t offset = (_used + alignment - 1) / alignment * alignment;
    if (_blocks.empty() || offset + bytes > kBlockBytes) {
        _blocks.reserve(_blocks.size() + 1);
        _blocks.push_back(NewBlock(kBlockBytes));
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

}  // namespace Ostra::Json

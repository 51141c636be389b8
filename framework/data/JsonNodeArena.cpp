#include "framework/data/JsonNodeArena.hpp"

#include <new>

namespace Ostra::Json {

void* JsonNodeArena::Allocate(std::size_t bytes, std::size_t alignment) {
    // Nodes are a few dozen bytes, aligned to at most what operator new gives a block.
    if (bytes > kBlockBytes || alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        throw std::bad_alloc();
    }
    std::size_t offset = (_used + alignment - 1) / alignment * alignment;
    if (_blocks.empty() || offset + bytes > kBlockBytes) {
        _blocks.emplace_back(new std::byte[kBlockBytes]);
        offset = 0;
    }
    _used = offset + bytes;
    return _blocks.back().get() + offset;
}

}  // namespace Ostra::Json

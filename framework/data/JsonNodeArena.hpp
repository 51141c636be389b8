#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Ostra::Json {

// Memory for the nodes of one parse, taken in large blocks and given back all at once when
// the last node made from it is gone: a parse makes hundreds of thousands of small nodes,
// and one allocation each would cost more than the parse itself. A node kept from a parsed
// document therefore keeps that document's blocks alive.
class JsonNodeArena {
public:
    JsonNodeArena() = default;
    JsonNodeArena(const JsonNodeArena&) = delete;
    JsonNodeArena& operator=(const JsonNodeArena&) = delete;

    void* Allocate(std::size_t bytes, std::size_t alignment);

private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    std::vector<std::unique_ptr<std::byte[]>> _blocks;
    std::size_t _used = kBlockBytes;  // bytes taken from the last block
};

// The allocator std::allocate_shared places nodes with: every node holds the arena.
template <typename T>
class JsonArenaAllocator {
public:
    using value_type = T;

    explicit JsonArenaAllocator(std::shared_ptr<JsonNodeArena> arena) : _arena(std::move(arena)) {}
    template <typename U>
    JsonArenaAllocator(const JsonArenaAllocator<U>& other) : _arena(other.Arena()) {}

    T* allocate(std::size_t n) { return static_cast<T*>(_arena->Allocate(n * sizeof(T), alignof(T))); }
    // The arena frees everything at once.
    void deallocate(T*, std::size_t) noexcept {}

    const std::shared_ptr<JsonNodeArena>& Arena() const { return _arena; }
    template <typename U>
    bool operator==(const JsonArenaAllocator<U>& other) const {
        return _arena == other.Arena();
    }

private:
    std::shared_ptr<JsonNodeArena> _arena;
};

}  // namespace Ostra::Json

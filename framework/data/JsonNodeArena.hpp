#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

namespace Ostra::Json {

// Memory for the containers and texts of one read, taken in large blocks and given back all
// at once when nothing holds it any more: a read makes hundreds of thousands of small
// pieces, and one allocation each would cost more than the read itself. A node kept from a
// read document therefore keeps that document's blocks alive.
//
// The arena is counted: one for the reader while it reads (JsonArenaHold) and one for each
// container node made over room taken here (JsonChildren); the count that reaches zero, on
// whatever thread, frees the arena. Every block is aligned to kBlockBytes and starts with
// the arena's address, so room taken here finds its arena without holding a pointer to it.
class JsonNodeArena {
public:
    JsonNodeArena(const JsonNodeArena&) = delete;
    JsonNodeArena& operator=(const JsonNodeArena&) = delete;

    // The arena that `room`, taken from some arena, lives in.
    static JsonNodeArena& Of(const void* room) {
        const auto block = reinterpret_cast<std::uintptr_t>(room) & ~(kBlockBytes - 1);
        return **reinterpret_cast<JsonNodeArena* const*>(block);
    }
    // A copy of `text` that lives as long as the arena; for the texts of the values read.
    std::string_view CopyText(std::string_view text);
    // Uninitialised room for `count` T that lives as long as the arena; for the children of
    // the containers read. Only the holding reader calls it.
    template <typename T>
    T* AllocateRoom(std::size_t count) {
        return static_cast<T*>(Allocate(count * sizeof(T), alignof(T)));
    }
    void Retain() noexcept { _live.fetch_add(1, std::memory_order_relaxed); }
    void Release() noexcept {
        if (_live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
        }
    }

private:
    friend class JsonArenaHold;

    JsonNodeArena() = default;
    ~JsonNodeArena();

    void* Allocate(std::size_t bytes, std::size_t alignment) {
        const std::size_t offset = (_used + alignment - 1) & ~(alignment - 1);
        // kBlockBytes is a multiple of every alignment, so offset never passes it.
        if (bytes <= kBlockBytes - offset && alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            _used = offset + bytes;
            return _blocks.back() + offset;
        }
        return AllocateSlow(bytes, alignment);
    }
    void* AllocateSlow(std::size_t bytes, std::size_t alignment);
    // A new block of `bytes` (kBlockBytes or more), its header written.
    std::byte* NewBlock(std::size_t bytes);

    static constexpr std::size_t kBlockBytes = 64 * 1024;
    // Larger requests get a block of their own, so the current block is not cut short.
    static constexpr std::size_t kLargeBytes = kBlockBytes / 4;
    // The arena's address at the start of every block.
    static constexpr std::size_t kHeaderBytes = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    std::vector<std::byte*> _blocks;
    std::vector<std::byte*> _largeBlocks;
    std::size_t _used = kBlockBytes;  // bytes taken from the last block
    std::atomic<std::int64_t> _live{1};
};

// A reader's hold on a new arena, for the duration of one read.
class JsonArenaHold {
public:
    JsonArenaHold() : _arena(new JsonNodeArena) {}
    ~JsonArenaHold() { _arena->Release(); }
    JsonArenaHold(const JsonArenaHold&) = delete;
    JsonArenaHold& operator=(const JsonArenaHold&) = delete;

    JsonNodeArena& Arena() const { return *_arena; }

private:
    JsonNodeArena* _arena;
};

}  // namespace Ostra::Json

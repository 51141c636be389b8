#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace Ostra::Json {

// Memory for the containers and texts of one read, taken in large blocks and given back all
// at once when the last container placed in it is gone: a read makes hundreds of thousands
// of small pieces, and one allocation each would cost more than the read itself. A node kept
// from a read document therefore keeps that document's blocks alive.
//
// The arena counts its live containers: the reader counts the ones it places without
// synchronisation while it holds the arena (JsonArenaHold), and adds them in one step when
// it lets go; each container's end is one atomic decrement, and the one that reaches zero,
// on whatever thread, frees the arena. Blocks are aligned to their size and start with the
// arena's address, so a placed container finds its arena without holding a pointer to it.
class JsonNodeArena {
public:
    JsonNodeArena(const JsonNodeArena&) = delete;
    JsonNodeArena& operator=(const JsonNodeArena&) = delete;

    // A T made in this arena, counted live until ReleaseNode. Only the holding reader calls it.
    template <typename T, typename... Args>
    T* Place(Args&&... args) {
        void* room = Allocate(sizeof(T), alignof(T));
        T* placed = new (room) T(std::forward<Args>(args)...);
        ++_placed;
        return placed;
    }
    // The arena a placed container lives in.
    static JsonNodeArena& Of(const void* placed) {
        const auto block = reinterpret_cast<std::uintptr_t>(placed) & ~(kBlockBytes - 1);
        return **reinterpret_cast<JsonNodeArena* const*>(block);
    }
    // A copy of `text` that lives as long as the arena; for the texts of the values read.
    std::string_view CopyText(std::string_view text);
    // Uninitialised room for `count` T that lives as long as the arena; for the children of
    // the containers placed here.
    template <typename T>
    T* AllocateRoom(std::size_t count) {
        return static_cast<T*>(Allocate(count * sizeof(T), alignof(T)));
    }
    void ReleaseNode() noexcept {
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
    void Release(std::int64_t count) noexcept;

    static constexpr std::size_t kBlockBytes = 64 * 1024;
    // Larger requests get a block of their own, so the current block is not cut short.
    static constexpr std::size_t kLargeBytes = kBlockBytes / 4;
    // The arena's address at the start of every block.
    static constexpr std::size_t kHeaderBytes = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    // What the holding reader's reference is worth until it adds its count: no release
    // during the read can bring the count to zero.
    static constexpr std::int64_t kHoldWeight = std::int64_t{1} << 62;

    std::vector<std::byte*> _blocks;
    std::vector<std::byte*> _largeBlocks;
    std::size_t _used = kBlockBytes;  // bytes taken from the last block
    std::int64_t _placed = 0;         // containers placed by the holder, not yet added to _live
    std::atomic<std::int64_t> _live{kHoldWeight};
};

// A reader's hold on a new arena, for the duration of one read.
class JsonArenaHold {
public:
    JsonArenaHold() : _arena(new JsonNodeArena) {}
    ~JsonArenaHold() { _arena->Release(kHoldWeight - _arena->_placed); }
    JsonArenaHold(const JsonArenaHold&) = delete;
    JsonArenaHold& operator=(const JsonArenaHold&) = delete;

    JsonNodeArena& Arena() const { return *_arena; }

private:
    static constexpr std::int64_t kHoldWeight = JsonNodeArena::kHoldWeight;

    JsonNodeArena* _arena;
};

}  // namespace Ostra::Json

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Ostra::Json {

// Memory for the nodes of one read, taken in large blocks and given back all at once when
// the last node made from it is gone: a read makes hundreds of thousands of small nodes,
// and one allocation each would cost more than the read itself. A node kept from a read
// document therefore keeps that document's blocks alive.
//
// The arena counts its live nodes instead of each node holding a shared pointer to it (16
// bytes and an atomic increment per node): the reader counts the nodes it places without
// synchronisation while it holds the arena (JsonArenaHold), and adds them in one step when
// it lets go; each node's release is one atomic decrement, and the one that reaches zero,
// on whatever thread, frees the arena.
class JsonNodeArena {
public:
    JsonNodeArena(const JsonNodeArena&) = delete;
    JsonNodeArena& operator=(const JsonNodeArena&) = delete;

    // Room for one node, counted live until ReleaseNode. Only the holding reader calls it.
    void* AllocateNode(std::size_t bytes, std::size_t alignment) {
        void* room = Allocate(bytes, alignment);
        ++_placed;
        return room;
    }
    // A copy of `text` that lives as long as the arena; for the text of the nodes placed here.
    std::string_view CopyText(std::string_view text);
    // Uninitialised room for `count` T that lives as long as the arena; for the children of
    // the containers placed here (see JsonArenaStorage).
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
    ~JsonNodeArena() = default;

    void* Allocate(std::size_t bytes, std::size_t alignment) {
        const std::size_t offset = (_used + alignment - 1) & ~(alignment - 1);
        // kBlockBytes is a multiple of every alignment, so offset never passes it.
        if (bytes <= kBlockBytes - offset && alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            _used = offset + bytes;
            return _blocks.back().get() + offset;
        }
        return AllocateSlow(bytes, alignment);
    }
    void* AllocateSlow(std::size_t bytes, std::size_t alignment);
    void Release(std::int64_t count) noexcept;

    static constexpr std::size_t kBlockBytes = 64 * 1024;
    // Larger requests get a block of their own, so the current block is not cut short.
    static constexpr std::size_t kLargeBytes = kBlockBytes / 4;
    // What the holding reader's reference is worth until it adds its count: no release
    // during the read can bring the count to zero.
    static constexpr std::int64_t kHoldWeight = std::int64_t{1} << 62;

    std::vector<std::unique_ptr<std::byte[]>> _blocks;
    std::vector<std::unique_ptr<std::byte[]>> _largeBlocks;
    std::size_t _used = kBlockBytes;  // bytes taken from the last block
    std::int64_t _placed = 0;         // nodes placed by the holder, not yet added to _live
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

// The allocator std::allocate_shared places nodes with: the node's control block and the
// node share one room of the arena, returned to it when the control block goes.
template <typename T>
class JsonArenaAllocator {
public:
    using value_type = T;

    explicit JsonArenaAllocator(JsonNodeArena& arena) : _arena(&arena) {}
    template <typename U>
    JsonArenaAllocator(const JsonArenaAllocator<U>& other) : _arena(&other.Arena()) {}

    T* allocate(std::size_t n) { return static_cast<T*>(_arena->AllocateNode(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept { _arena->ReleaseNode(); }

    JsonNodeArena& Arena() const { return *_arena; }
    template <typename U>
    bool operator==(const JsonArenaAllocator<U>& other) const {
        return _arena == &other.Arena();
    }

private:
    JsonNodeArena* _arena;
};

// The allocator of a container's children. A container made by a reader gets, for its first
// allocation, room the reader took in the container's own arena (it lives as long as the
// container, and is never freed on its own); every later allocation, after the container
// has grown, is an ordinary heap allocation. Containers made in code hold no room.
template <typename T>
class JsonArenaStorage {
public:
    using value_type = T;
    // The storage moves with the children when a container's vector is replaced.
    using propagate_on_container_move_assignment = std::true_type;

    JsonArenaStorage() = default;
    explicit JsonArenaStorage(T* room) : _room(room) {}
    template <typename U>
    JsonArenaStorage(const JsonArenaStorage<U>&) {}
    // A copy of a container's children is the copy's own.
    JsonArenaStorage select_on_container_copy_construction() const { return {}; }

    T* allocate(std::size_t n) {
        if (_room != nullptr && !_roomTaken) {
            _roomTaken = true;
            return _room;
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (p != _room) {
            std::allocator<T>().deallocate(p, n);
        }
    }

    // Any two can free each other's heap memory; room is never freed.
    template <typename U>
    bool operator==(const JsonArenaStorage<U>&) const {
        return true;
    }

private:
    T* _room = nullptr;
    bool _roomTaken = false;
};

}  // namespace Ostra::Json

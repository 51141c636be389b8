#pragma once

#include "framework/data/JsonNodeArena.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace Ostra::Json {

// The children of one container, with a 32-bit size and capacity. A container a reader
// filled starts over its children where the reader left them, in room of the exact size in
// the read's arena, which is never freed on its own; once it grows, the children move to the
// heap. Either way the children may borrow text from that arena, so they keep it alive.
template <typename T>
class JsonChildren {
public:
    JsonChildren() = default;
    ~JsonChildren() {
        Clear();
        Free();
        if (_arena != nullptr) {
            _arena->Release();
        }
    }
    JsonChildren(const JsonChildren&) = delete;
    JsonChildren& operator=(const JsonChildren&) = delete;

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    T& operator[](std::size_t i) { return _data[i]; }
    const T& operator[](std::size_t i) const { return _data[i]; }
    T* begin() { return _data; }
    T* end() { return _data + _size; }
    const T* begin() const { return _data; }
    const T* end() const { return _data + _size; }

    template <typename... Args>
    T& EmplaceBack(Args&&... args) {
        if (_size == Capacity()) {
            Grow(std::size_t{_size} + 1);
        }
        T* placed = new (_data + _size) T(std::forward<Args>(args)...);
        ++_size;
        return *placed;
    }
    void Reserve(std::size_t count) {
        if (count > Capacity()) {
            Grow(count);
        }
    }
    void Erase(std::size_t index) {
        for (std::size_t i = index; i + 1 < _size; ++i) {
            _data[i] = std::move(_data[i + 1]);
        }
        _data[--_size].~T();
    }
    void Clear() noexcept {
        for (std::size_t i = 0; i < _size; ++i) {
            _data[i].~T();
        }
        _size = 0;
    }
    // Children that never held any take over the `count` children constructed at `room`,
    // in the arena that room is in; the room is never freed here.
    void AdoptRoom(T* room, std::size_t count) {
        _capacity = Checked(count) | kRoomFlag;
        _size = static_cast<std::uint32_t>(count);
        _data = room;
        if (count > 0) {
            _arena = &JsonNodeArena::Of(room);
            _arena->Retain();
        }
    }

private:
    static constexpr std::uint32_t kRoomFlag = 0x8000'0000u;

    std::size_t Capacity() const { return _capacity & ~kRoomFlag; }
    static std::uint32_t Checked(std::size_t count) {
        if (count >= kRoomFlag) {
            throw std::length_error("A JSON container cannot hold 2^31 children.");
        }
        return static_cast<std::uint32_t>(count);
    }
    void Grow(std::size_t needed) {
        const std::size_t capacity = std::max({needed, Capacity() * 2, std::size_t{4}});
        const std::uint32_t checked = Checked(capacity);
        T* data = std::allocator<T>().allocate(capacity);
        for (std::size_t i = 0; i < _size; ++i) {
            new (data + i) T(std::move(_data[i]));
            _data[i].~T();
        }
        Free();
        _data = data;
        _capacity = checked;
    }
    void Free() noexcept {
        if (_data != nullptr && (_capacity & kRoomFlag) == 0) {
            std::allocator<T>().deallocate(_data, Capacity());
        }
        _data = nullptr;
        _capacity = 0;
    }

    T* _data = nullptr;
    std::uint32_t _size = 0;
    std::uint32_t _capacity = 0;       // kRoomFlag: _data is arena room
    JsonNodeArena* _arena = nullptr;  // the read's, held while the children may borrow from it
};

}  // namespace Ostra::Json

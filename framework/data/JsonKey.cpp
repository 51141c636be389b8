/*
 * Implements the parts of a key that touch the heap: copying its text, moving and freeing. The
 * _owned flag alone decides whether the bytes are deleted, so a borrowed view is simply dropped.
 */
#include "framework/data/JsonKey.hpp"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace Ostra::Json {

std::uint32_t JsonKey::RefuseSize() {
    throw std::length_error("A JSON key cannot hold 2^32 bytes.");
}

JsonKey::JsonKey(std::string_view text) : _size(CheckedSize(text)) {
    if (_size != 0) {
        char* copy = new char[_size];
        std::memcpy(copy, text.data(), _size);
        _data = copy;
        _owned = true;
    }
}

JsonKey& JsonKey::operator=(JsonKey&& other) noexcept {
    if (this != &other) {
        // Must come first, as the next assignment overwrites the only pointer to the old copy.
        if (_owned) {
            FreeOwned();
        }
        _data = std::exchange(other._data, nullptr);
        _size = std::exchange(other._size, 0);
        _owned = std::exchange(other._owned, false);
    }
    return *this;
}

void JsonKey::FreeOwned() noexcept {
    delete[] _data;
    _data = nullptr;
    _size = 0;
    _owned = false;
}

}  // namespace Ostra::Json

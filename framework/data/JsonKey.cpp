#include "framework/data/JsonKey.hpp"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace Ostra::Json {

namespace {

std::uint32_t CheckedSize(std::string_view text) {
    if (text.size() > UINT32_MAX) {
        throw std::length_error("A JSON key cannot hold 2^32 bytes.");
    }
    return static_cast<std::uint32_t>(text.size());
}

}  // namespace

JsonKey::JsonKey(std::string_view text) : _size(CheckedSize(text)) {
    if (_size != 0) {
        char* copy = new char[_size];
        std::memcpy(copy, text.data(), _size);
        _data = copy;
        _owned = true;
    }
}

JsonKey JsonKey::Borrowed(std::string_view text) {
    JsonKey key;
    key._data = text.data();
    key._size = CheckedSize(text);
    return key;
}

JsonKey::JsonKey(JsonKey&& other) noexcept
    : _data(std::exchange(other._data, nullptr)),
      _size(std::exchange(other._size, 0)),
      _owned(std::exchange(other._owned, false)) {}

JsonKey& JsonKey::operator=(JsonKey&& other) noexcept {
    if (this != &other) {
        Free();
        _data = std::exchange(other._data, nullptr);
        _size = std::exchange(other._size, 0);
        _owned = std::exchange(other._owned, false);
    }
    return *this;
}

void JsonKey::Free() noexcept {
    if (_owned) {
        delete[] _data;
    }
    _data = nullptr;
    _size = 0;
    _owned = false;
}

}  // namespace Ostra::Json

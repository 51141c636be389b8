#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace Ostra::Json {

// The key of an object member in 16 bytes: a view of text that lives as long as the object
// (the read's arena, for objects a reader made), or a copy of its own on the heap.
class JsonKey {
public:
    JsonKey() = default;
    // An owned copy of `text`.
    explicit JsonKey(std::string_view text);
    // A view of `text`, which must outlive the key.
    static JsonKey Borrowed(std::string_view text) {
        JsonKey key;
        key._data = text.data();
        key._size = CheckedSize(text);
        return key;
    }
    JsonKey(JsonKey&& other) noexcept
        : _data(std::exchange(other._data, nullptr)),
          _size(std::exchange(other._size, 0)),
          _owned(std::exchange(other._owned, false)) {}
    JsonKey& operator=(JsonKey&& other) noexcept;
    JsonKey(const JsonKey&) = delete;
    JsonKey& operator=(const JsonKey&) = delete;
    // Inline: a read document's keys are all borrowed, and go with nothing to free.
    ~JsonKey() {
        if (_owned) {
            FreeOwned();
        }
    }

    std::string_view View() const { return {_data, _size}; }
    operator std::string_view() const { return View(); }
    friend bool operator==(const JsonKey& key, std::string_view text) { return key.View() == text; }

private:
    static std::uint32_t CheckedSize(std::string_view text) {
        return text.size() <= UINT32_MAX ? static_cast<std::uint32_t>(text.size()) : RefuseSize();
    }
    [[noreturn]] static std::uint32_t RefuseSize();
    void FreeOwned() noexcept;

    const char* _data = nullptr;
    std::uint32_t _size = 0;
    bool _owned = false;
};

}  // namespace Ostra::Json

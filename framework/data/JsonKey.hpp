#pragma once

#include <cstdint>
#include <string_view>

namespace Ostra::Json {

// The key of an object member in 16 bytes: a view of text that lives as long as the object
// (the read's arena, for objects a reader made), or a copy of its own on the heap.
class JsonKey {
public:
    JsonKey() = default;
    // An owned copy of `text`.
    explicit JsonKey(std::string_view text);
    // A view of `text`, which must outlive the key.
    static JsonKey Borrowed(std::string_view text);
    JsonKey(JsonKey&& other) noexcept;
    JsonKey& operator=(JsonKey&& other) noexcept;
    JsonKey(const JsonKey&) = delete;
    JsonKey& operator=(const JsonKey&) = delete;
    ~JsonKey() { Free(); }

    std::string_view View() const { return {_data, _size}; }
    operator std::string_view() const { return View(); }
    friend bool operator==(const JsonKey& key, std::string_view text) { return key.View() == text; }

private:
    void Free() noexcept;

    const char* _data = nullptr;
    std::uint32_t _size = 0;
    bool _owned = false;
};

}  // namespace Ostra::Json
